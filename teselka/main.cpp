// The puzzle player.
#include "player_window.h"
#include "toolkit/application.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    board::installJapaneseTranslation(app);
    board::installProgramIcon(QStringLiteral("teselka"));
    teselka::PlayerWindow window;
    window.show();
    return app.exec();
}
