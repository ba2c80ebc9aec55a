// The real message box of a hint that found a mistake: the outline is on screen before the box shows,
// and the box stands beside the outlined cell, not over it, within the screen.
#include "hint_wait.h"
#include "player_fixture.h"

#include "view/cell_overlay.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace {

// Watches the whole program: paints of the overlay, and the moment a message box shows.
class BoxWatch : public QObject {
public:
    BoxWatch() { qApp->installEventFilter(this); }
    ~BoxWatch() override { qApp->removeEventFilter(this); }

    int overlayPaints = 0;
    int paintsWhenShown = -1;
    QRect boxGeometry;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (qobject_cast<board::CellOverlay*>(watched) && e->type() == QEvent::Paint)
            ++overlayPaints;
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && e->type() == QEvent::Show && paintsWhenShown < 0) {
            paintsWhenShown = overlayPaints;
            QTimer::singleShot(0, box, [this, box] {
                boxGeometry = box->frameGeometry();
                box->accept();
            });
        }
        return false;
    }
};

TEST(HintBox, TheMistakeIsOutlinedOnScreenFirstAndTheBoxLeavesItsCellInView)
{
    for (Cell mistake : {Cell{7, 7}, Cell{0, 0}, Cell{14, 14}, Cell{7, 14}}) {
        SCOPED_TRACE(std::to_string(mistake.x) + "," + std::to_string(mistake.y));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.dat"));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::fromStdString(board::formatPuzzle(picture(15, {{14, 0}}))));
        }
        teselka::PlayerWindow w; // the real message boxes
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.openFile(path);
        // Every pass plays the same puzzle: the game kept from the pass before would bring its mark back.
        w.Progress->forget();
        w.openFile(path);
        QTest::mouseClick(w.Picture1, Qt::LeftButton, Qt::NoModifier,
                          probe::pixelAt(w, mistake.x + 0.5, mistake.y + 0.5));
        ASSERT_EQ(w.state().Board(mistake.x, mistake.y), board::Filled);
        QCoreApplication::processEvents();

        BoxWatch watch;
        w.HintAction->trigger();
        ASSERT_TRUE(waitForHint(w));
        ASSERT_GE(watch.paintsWhenShown, 0) << "no message box";
        EXPECT_GE(watch.paintsWhenShown, 1) << "the outline was not painted before the box showed";
        auto* overlay = w.findChild<board::CellOverlay*>();
        ASSERT_NE(overlay, nullptr);
        ASSERT_EQ(overlay->cells().size(), 1u);

        const double dpr = w.Picture1->devicePixelRatioF();
        const QPoint a = w.Picture1->mapToGlobal((w.Picture1->toPixels(mistake.x, mistake.y) / dpr).toPoint());
        const QPoint b = w.Picture1->mapToGlobal((w.Picture1->toPixels(mistake.x + 1, mistake.y + 1) / dpr).toPoint());
        const QRect cell(a, b);
        EXPECT_FALSE(watch.boxGeometry.intersects(cell))
            << "box " << watch.boxGeometry.x() << "," << watch.boxGeometry.y() << " " << watch.boxGeometry.width() << "x"
            << watch.boxGeometry.height() << " over cell " << cell.x() << "," << cell.y();
        EXPECT_TRUE(w.screen()->availableGeometry().contains(watch.boxGeometry));
    }
}

} // namespace
