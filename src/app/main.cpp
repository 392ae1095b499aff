#include "common/programfolder.h"
#include "session/session.h"
#include "ui/appstyle.h"
#include "ui/dialogs.h"
#include "ui/form1.h"
#include "ui/form2.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <optional>

namespace {

// For the start-up benchmark only: with VELKORAN_QUIT_WHEN_READY set in the
// environment, the program ends as soon as its first activation has loaded
// the default catalogue and the window has painted the result, so the time
// from process start to a usable window can be measured from outside. The
// program takes no arguments, and without the variable nothing changes.
class QuitWhenReady : public QObject {
public:
    explicit QuitWhenReady(TForm1& form) : m_form(form) { form.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_form && event->type() == QEvent::Paint && m_form.activated() && !m_quitting) {
            m_quitting = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    TForm1& m_form;
    bool m_quitting = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The name of every message box; no display name, which Qt would append
    // to every window title on Linux.
    QApplication::setApplicationName(QStringLiteral("Velkoran"));
    installVelkoranLook(app);

    velkoran::Session session(velkoran::programFolder());
    SystemDialogs dialogs;
    TForm1 form1(session, dialogs);
    TForm2 form2(&form1);
    form1.setHelpWindow(&form2);
    std::optional<QuitWhenReady> benchmarkExit;
    if (qEnvironmentVariableIsSet("VELKORAN_QUIT_WHEN_READY"))
        benchmarkExit.emplace(form1);
    form1.show();
    return app.exec();
}
