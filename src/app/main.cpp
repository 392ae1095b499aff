#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Velkoran (v1.0.2)");
    window.show();
    return app.exec();
}
