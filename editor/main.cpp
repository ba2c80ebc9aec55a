// The puzzle editor: `teselka-editor [FILE]` opens the puzzle in FILE at start, with no size question.
#include "editor_window.h"
#include "toolkit/application.h"

#include <QApplication>
#include <QStringList>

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
    const QStringList args = app.arguments().mid(1);
    // Nothing is drawn yet at start-up, so there is nothing the size question would protect.
    if (!args.isEmpty())
        window.openFile(args.last(), false);
    return app.exec();
}
