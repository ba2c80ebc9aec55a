// The puzzle player: `teselka [FILE]` opens the puzzle in FILE at start.
#include "player_window.h"
#include "toolkit/application.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    board::installJapaneseTranslation(app);
    board::installProgramIcon(QStringLiteral("teselka"));
    teselka::PlayerWindow window;
    window.show();
    const QStringList args = app.arguments().mid(1);
    if (!args.isEmpty())
        window.openFile(args.last());
    return app.exec();
}
