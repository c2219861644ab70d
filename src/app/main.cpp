// Program entry.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Quorvantide");
    window.showMaximized();
    return app.exec();
}
