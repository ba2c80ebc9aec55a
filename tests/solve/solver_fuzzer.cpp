// libFuzzer target of the solver on clue sets made from the input, most of them inconsistent: every
// run ends in a verdict, or undecided only once its budget is spent; every solution satisfies the
// clues; on small boards the verdict is brute force's.
#include "solve/solver.h"

#include "brute_force.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace solve;

namespace {

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "solver broken: %s\n", what); // unbuffered, so it survives the abort
    std::abort();
}

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_ && bits_ == 0; }
    unsigned next() { return at_ < size_ ? data_[at_++] : 0; }
    // One bit at a time, so a 200 × 200 picture takes 5,000 bytes, not 40,000.
    bool bit()
    {
        if (bits_ == 0) {
            if (at_ >= size_)
                return false;
            byte_ = data_[at_++];
            bits_ = 8;
        }
        --bits_;
        return byte_ >> bits_ & 1;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    unsigned byte_ = 0;
    int bits_ = 0;
};

// Up to as many runs as the line holds; two bytes for a count or a length where a line is longer than 255.
unsigned upTo(Bytes& in, int most)
{
    const unsigned value = most > 255 ? in.next() << 8 | in.next() : in.next();
    return value % static_cast<unsigned>(most + 1);
}

Clue clueFrom(Bytes& in, int length)
{
    Clue clue;
    const unsigned count = upTo(in, (length + 1) / 2);
    for (unsigned i = 0; i < count; ++i)
        clue.push_back(1 + static_cast<int>(upTo(in, length - 1)));
    return clue;
}

// Most boards small, as the first byte of the size says; past 64 cells a line takes the table line solver.
int sideFrom(Bytes& in)
{
    const unsigned a = in.next();
    return a < 128 ? 1 + static_cast<int>(a % 20) : 1 + static_cast<int>((a << 8 | in.next()) % MaxSide);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in(data, size);
    const unsigned shape = in.next();
    Puzzle p;
    p.width = sideFrom(in);
    p.height = sideFrom(in);
    // A picture's own clues now and then, so that consistent puzzles are met too.
    if (shape & 1) {
        Picture picture(p.width, p.height);
        for (auto& c : picture.cells)
            c = in.bit();
        p = cluesOf(picture);
        if (!in.empty()) // then spoil one line
            p.rows[in.next() % p.height] = clueFrom(in, p.width);
    } else {
        for (int y = 0; y < p.height; ++y)
            p.rows.push_back(clueFrom(in, p.width));
        for (int x = 0; x < p.width; ++x)
            p.columns.push_back(clueFrom(in, p.height));
    }

    Limits limits;
    // Less past 20 × 20, where a random picture spends any budget on probing and search: more runs a minute.
    limits.seconds = p.width * p.height > 20 * 20 ? 0.01 : 2;
    limits.backend = shape & 2 ? Backend::Search : Backend::Sat;
    limits.second = shape & 4 ? SecondSolution::Blocking : SecondSolution::PerCell;
    limits.probing = (shape & 8) == 0;
    const Result r = solvePuzzle(p, limits);

    if (r.verdict == Verdict::Undecided && r.milliseconds < 1000 * limits.seconds)
        broken("undecided before its budget was spent");
    if (r.milliseconds > 1000 * limits.seconds + 1000)
        broken("ran a second past its budget");
    const std::size_t expected = r.verdict == Verdict::Unique ? 1 : r.verdict == Verdict::Multiple ? 2 : 0;
    if (r.solutions.size() != expected)
        broken("the number of solutions does not match the verdict");
    for (const Picture& s : r.solutions)
        if (!satisfies(p, s))
            broken("a solution breaks its clues");
    if (expected == 2 && r.solutions[0] == r.solutions[1])
        broken("the two solutions are the same");
    if (r.lineSolved && r.verdict != Verdict::Unique)
        broken("line logic solved a puzzle that is not unique");

    if (p.width <= 6 && p.height <= 6 && r.verdict != Verdict::Undecided) {
        oracle::Clues clues{p.rows, p.columns};
        const oracle::Enumerator all(p.width, p.height, clues, 2);
        if (all.found().size() != expected)
            broken("the verdict is not brute force's");
    }
    return 0;
}
