// The file dialogs' filter, turned from "description|patterns" pairs into Qt's own form.
#include "toolkit/prompter.h"

#include <gtest/gtest.h>

namespace {

struct FilterCase {
    const char* given;
    const char* qt;
};

class FileFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileFilter, ReadsAsQtsFilterWithTheDescriptionUnchanged)
{
    EXPECT_EQ(board::qtFilter(QString::fromUtf8(GetParam().given)).toStdString(), GetParam().qt);
}

INSTANTIATE_TEST_SUITE_P(Filters, FileFilter,
                         ::testing::Values(
                             // The puzzle files' filter already names its pattern: shown as it stands.
                             FilterCase{"ｾｰﾌﾞﾃﾞｰﾀ(*.dat)|*.dat", "ｾｰﾌﾞﾃﾞｰﾀ(*.dat)"},
                             FilterCase{"Text|*.txt", "Text (*.txt)"},
                             FilterCase{"Puzzles (old)|*.dat", "Puzzles (old) (*.dat)"},
                             FilterCase{"A|*.a|B|*.b;*.c", "A (*.a);;B (*.b *.c)"},
                             FilterCase{"", ""}));

} // namespace
