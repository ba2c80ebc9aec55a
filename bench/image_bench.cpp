// The image import: the first read of a 4000 × 3000 photo-sized PNG, a preview update after it (what one
// step of the threshold costs on the event thread), and the fair search at 25 × 25.
#include "image_import.h"
#include "image_import_dialog.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <random>

namespace {

// A drawing-like image: dark discs and bars on a light, slightly noisy ground.
const QString& photoPath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        QImage img(4000, 3000, QImage::Format_RGB32);
        img.fill(QColor(235, 235, 230));
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 40));
        p.drawEllipse(QPoint(1400, 1300), 700, 700);
        p.drawRect(2300, 500, 500, 2000);
        p.setBrush(QColor(120, 120, 120));
        p.drawEllipse(QPoint(3300, 2200), 400, 300);
        p.end();
        std::mt19937 rng(1);
        for (int y = 0; y < img.height(); y += 7)
            for (int x = 0; x < img.width(); x += 5) {
                const QColor c = img.pixelColor(x, y);
                const int d = int(rng() % 21) - 10;
                img.setPixelColor(x, y, QColor(std::clamp(c.red() + d, 0, 255), c.green(), c.blue()));
            }
        const QString out = dir.filePath(QStringLiteral("photo.png"));
        img.save(out);
        return out;
    }();
    return path;
}

const play::GreyImage& photo()
{
    static const play::GreyImage grey = [] {
        QString why;
        return *editor::readGreyImage(photoPath(), &why);
    }();
    return grey;
}

void BM_FirstRead(benchmark::State& state)
{
    photoPath();
    for (auto _ : state) {
        QString why;
        auto g = editor::readGreyImage(photoPath(), &why);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_FirstRead)->Unit(benchmark::kMillisecond);

// One threshold step in the dialog: the reduction, the preview's repaint, the check handed to its worker.
void BM_PreviewUpdate(benchmark::State& state)
{
    editor::ImageImportDialog dialog(photo(), int(state.range(0)));
    dialog.show();
    QCoreApplication::processEvents();
    int t = 100;
    for (auto _ : state) {
        t = t == 100 ? 160 : 100;
        dialog.thresholdBox->setValue(t);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PreviewUpdate)->Arg(15)->Arg(25)->Unit(benchmark::kMillisecond);

// The reduction alone, on the image as read (at most 1024 pixels a side).
void BM_Reduce(benchmark::State& state)
{
    play::ImageSettings s;
    for (auto _ : state)
        benchmark::DoNotOptimize(play::reduceImage(photo(), 25, s));
}
BENCHMARK(BM_Reduce)->Unit(benchmark::kMillisecond);

// The whole search space at 25 × 25 without a time limit: the photo, and noise, where nothing is fair.
void BM_FairSearch(benchmark::State& state)
{
    play::GreyImage noise{200, 200, {}};
    std::mt19937 rng(7);
    for (int k = 0; k < 200 * 200; ++k)
        noise.grey.push_back(std::uint8_t(rng() % 256));
    const play::GreyImage& image = state.range(0) == 0 ? photo() : noise;
    play::ImageSettings s;
    bool found = false;
    for (auto _ : state)
        found = play::searchFair(image, 25, s, {}, 0).found.has_value();
    state.SetLabel(found ? "found" : "none");
}
BENCHMARK(BM_FairSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
