#include "app/programstate.h"
#include "common/programfolder.h"
#include "ui/appstyle.h"
#include "ui/dialogs.h"
#include "ui/form1.h"
#include "ui/form2.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The name of every message box; no display name, which Qt would append
    // to every window title on Linux.
    QApplication::setApplicationName(QStringLiteral("Velkoran"));
    installVelkoranLook(app);

    velkoran::ProgramState state;
    SystemDialogs dialogs;
    TForm1 form1(state, dialogs, velkoran::programFolder());
    TForm2 form2(&form1);
    form1.setHelpWindow(&form2);
    form1.show();
    return app.exec();
}
