// Beside the start-up benchmark, for information: a bare Qt Widgets window of
// the main window's size, with no content, shown and painted once, then the
// program ends. bench/startup.sh builds it beside the benchmark, which times
// it on its own; what Qt itself costs before any widget shows.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
protected:
    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::Paint && !m_quitting) {
            m_quitting = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return handled;
    }

private:
    bool m_quitting = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    BareWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.setFixedSize(628, 614);
    window.show();
    return app.exec();
}
