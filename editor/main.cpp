// The puzzle editor.
#include "editor_window.h"
#include "toolkit/application.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    board::installJapaneseTranslation(app);
    // The settings store (the live check's switch) is teselka/teselka-editor.conf.
    QCoreApplication::setOrganizationName(QStringLiteral("teselka"));
    QCoreApplication::setApplicationName(QStringLiteral("teselka-editor"));
    board::installProgramIcon(QStringLiteral("teselka-editor"));
    editor::EditorWindow window;
    window.show();
    return app.exec();
}
