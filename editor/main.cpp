// The puzzle editor.
#include "editor_window.h"
#include "toolkit/application.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    board::installJapaneseTranslation(app);
    // Each size is read only when a title bar or task bar asks for it.
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/teselka-editor-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    // Lets a Wayland desktop find the menu entry, and with it the icon, for this window.
    QGuiApplication::setDesktopFileName(QStringLiteral("teselka-editor"));
    editor::EditorWindow window;
    window.show();
    return app.exec();
}
