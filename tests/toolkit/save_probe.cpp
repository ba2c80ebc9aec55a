// A save in a process of its own, for the tests that run it under a preloaded fault library:
// `save_probe [--obey-rights] TARGET SOURCE` saves SOURCE's bytes to TARGET as the programs do and
// prints the reason of a failure; exit status 0 saved, 1 refused, 2 misused.
#include "toolkit/puzzle_io.h"

#include "file_rights.h"

#include <QFile>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    int arg = 1;
    if (arg < argc && std::strcmp(argv[arg], "--obey-rights") == 0) {
        ++arg;
        if (!test::obeyFileRights(true))
            return 2;
    }
    if (argc - arg != 2)
        return 2;
    QFile source(QString::fromLocal8Bit(argv[arg + 1]));
    if (!source.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray bytes = source.readAll();
    QString why;
    if (board::writeTextFile(QString::fromLocal8Bit(argv[arg]), std::string_view(bytes.constData(), std::size_t(bytes.size())), &why))
        return 0;
    std::fputs(why.toUtf8().constData(), stdout);
    return 1;
}
