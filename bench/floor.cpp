// The start-up floor: an empty Qt window with the editor's menu captions and the Japanese translation.
#include <QApplication>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("floor"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    file->addAction(QStringLiteral("開く(&O)"));
    file->addAction(QStringLiteral("保存(&S)"));
    window.menuBar()->addMenu(QStringLiteral("広さの設定(&H)"));
    auto* client = new QWidget(&window);
    client->setFixedSize(450, 450);
    window.setCentralWidget(client);
    window.show();
    return app.exec();
}
