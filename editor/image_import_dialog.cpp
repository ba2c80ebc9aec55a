#include "image_import_dialog.h"

#include "solution_check.h"
#include "verdict_words.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace editor {

// The preview: the cells as the board will show them, with thin grid lines.
class CellView : public QWidget {
public:
    explicit CellView(QWidget* parent) : QWidget(parent) { setMinimumSize(260, 260); }
    void setPicture(const solve::Picture& p)
    {
        picture_ = p;
        update();
    }
    QSize sizeHint() const override { return {300, 300}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        const int n = std::max(1, picture_.width);
        const int cell = std::max(1, (std::min(width(), height()) - 1) / n);
        const QPoint origin((width() - cell * n) / 2, (height() - cell * n) / 2);
        p.fillRect(QRect(origin, QSize(cell * n, cell * n)), Qt::white);
        for (int y = 0; y < picture_.height; ++y)
            for (int x = 0; x < picture_.width; ++x)
                if (picture_.at(x, y))
                    p.fillRect(QRect(origin + QPoint(x * cell, y * cell), QSize(cell, cell)), Qt::black);
        p.setPen(QColor(160, 160, 160));
        for (int k = 0; k <= n; ++k) {
            p.drawLine(origin + QPoint(k * cell, 0), origin + QPoint(k * cell, n * cell));
            p.drawLine(origin + QPoint(0, k * cell), origin + QPoint(n * cell, k * cell));
        }
    }

private:
    solve::Picture picture_;
};

ImageImportDialog::ImageImportDialog(play::GreyImage image, int side, QWidget* parent)
    : QDialog(parent), image_(std::make_shared<const play::GreyImage>(std::move(image))), side_(side)
{
    setWindowTitle(QStringLiteral("画像から作る"));
    view_ = new CellView(this);
    verdict_ = new QLabel(this);
    verdict_->setAlignment(Qt::AlignCenter);

    thresholdSlider = new QSlider(Qt::Horizontal, this);
    thresholdSlider->setRange(0, 255);
    thresholdBox = new QSpinBox(this);
    thresholdBox->setRange(0, 255);
    thresholdSlider->setValue(settings_.threshold);
    thresholdBox->setValue(settings_.threshold);
    auto* thresholdLabel = new QLabel(QStringLiteral("しきい値(&T):"), this);
    thresholdLabel->setBuddy(thresholdSlider);
    invertBox = new QCheckBox(QStringLiteral("反転(&I)"), this);
    trimBox = new QCheckBox(QStringLiteral("周りの余白を切り取る(&B)"), this);
    fitButton = new QRadioButton(QStringLiteral("縦横比を保つ(&A)"), this);
    fillButton = new QRadioButton(QStringLiteral("枠いっぱいに広げる(&W)"), this);
    fitButton->setChecked(true);
    searchButton = new QPushButton(QStringLiteral("公平な問題を探す(&S)"), this);
    searchButton->setAutoDefault(false);
    searchLabel_ = new QLabel(this);
    searchLabel_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* controls = new QGridLayout;
    controls->addWidget(thresholdLabel, 0, 0);
    controls->addWidget(thresholdSlider, 0, 1);
    controls->addWidget(thresholdBox, 0, 2);
    controls->addWidget(invertBox, 1, 0, 1, 3);
    controls->addWidget(trimBox, 2, 0, 1, 3);
    auto* shape = new QHBoxLayout;
    shape->addWidget(fitButton);
    shape->addWidget(fillButton);
    shape->addStretch();
    controls->addLayout(shape, 3, 0, 1, 3);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchButton);
    searchRow->addStretch();
    // Room for two lines of the search's answer, so that the preview does not jump when it comes.
    searchLabel_->setMinimumHeight(2 * searchLabel_->fontMetrics().lineSpacing());
    searchLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addWidget(verdict_);
    layout->addLayout(controls);
    layout->addLayout(searchRow);
    layout->addWidget(searchLabel_);
    layout->addWidget(buttons);

    connect(thresholdSlider, &QSlider::valueChanged, thresholdBox, &QSpinBox::setValue);
    connect(thresholdBox, &QSpinBox::valueChanged, thresholdSlider, &QSlider::setValue);
    connect(thresholdBox, &QSpinBox::valueChanged, this, &ImageImportDialog::settingsMoved);
    connect(invertBox, &QCheckBox::toggled, this, &ImageImportDialog::settingsMoved);
    connect(trimBox, &QCheckBox::toggled, this, &ImageImportDialog::settingsMoved);
    connect(fitButton, &QRadioButton::toggled, this, &ImageImportDialog::settingsMoved);
    connect(searchButton, &QPushButton::clicked, this, &ImageImportDialog::startSearch);
    // Return takes the preview from wherever the focus is; the threshold's number has it first.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    thresholdBox->setFocus();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    showPreview();
}

ImageImportDialog::~ImageImportDialog() = default;

QString ImageImportDialog::verdictWords(const solve::Result& result, std::optional<solve::Level> grade)
{
    switch (result.verdict) {
    case solve::Verdict::Unique: return uniquePhrases(result.lineSolved, grade).join(QString());
    case solve::Verdict::Multiple: return QStringLiteral("別解があります");
    case solve::Verdict::None: return QStringLiteral("解がありません");
    case solve::Verdict::Undecided: break;
    }
    return QStringLiteral("判定できませんでした");
}

QString ImageImportDialog::verdictText() const { return checker_.busy() ? QString() : verdict_->text(); }
QString ImageImportDialog::searchText() const { return searchLabel_->text(); }

void ImageImportDialog::settingsMoved()
{
    search_.cancel();
    searchButton->setEnabled(true);
    searchLabel_->clear();
    settings_.threshold = thresholdBox->value();
    settings_.invert = invertBox->isChecked();
    settings_.trim = trimBox->isChecked();
    settings_.keepAspect = fitButton->isChecked();
    showPreview();
}

void ImageImportDialog::showPreview()
{
    preview_ = play::reduceImage(*image_, side_, settings_);
    view_->setPicture(preview_);
    verdict_->setText(QStringLiteral("検査中…"));
    checker_.start([this, picture = preview_](const std::atomic<bool>& cancel) -> board::BackgroundSolve::Done {
        const solve::Puzzle clues = solve::cluesOf(picture);
        solve::Limits limits{10.0, &cancel};
        limits.answer = &picture;
        const solve::Result result = solve::solvePuzzle(clues, limits);
        const std::optional<solve::Grade> grade = solve::gradeSolved(clues, result, SolutionCheck::GradeSeconds, &cancel);
        return [this, result, level = grade ? std::optional(grade->level) : std::nullopt] {
            verdict_->setText(verdictWords(result, level));
        };
    });
}

void ImageImportDialog::startSearch()
{
    searchButton->setEnabled(false);
    searchLabel_->setText(QStringLiteral("探しています…"));
    search_.start([this, image = image_, side = side_, author = settings_](const std::atomic<bool>& cancel)
                      -> board::BackgroundSolve::Done {
        const play::FairSearch result = play::searchFair(*image, side, author, {}, 2.0, &cancel);
        return [this, result] { searchFinished(result); };
    });
}

void ImageImportDialog::searchFinished(const play::FairSearch& result)
{
    searchButton->setEnabled(true);
    if (!result.found) {
        searchLabel_->setText(result.complete ? QStringLiteral("近くの設定に公平な問題はありませんでした。")
                                         : QStringLiteral("2 秒以内に公平な問題が見つかりませんでした。"));
        return;
    }
    const play::ImageSettings& s = result.found->settings;
    {
        const QSignalBlocker a(thresholdSlider), b(thresholdBox);
        thresholdSlider->setValue(s.threshold);
        thresholdBox->setValue(s.threshold);
    }
    settings_ = s;
    showPreview();
    if (result.found->distance == 0) {
        searchLabel_->setText(QStringLiteral("この設定のままで公平な問題です。"));
        return;
    }
    // What moved, so that the author sees why the picture changed.
    QString moved = QStringLiteral("しきい値 %1").arg(s.threshold);
    if (s.shiftX != 0 || s.shiftY != 0)
        moved += QStringLiteral("、位置 (%1, %2)").arg(s.shiftX).arg(s.shiftY);
    if (std::abs(s.scale - 1.0) > 1e-9)
        moved += QStringLiteral("、大きさ %1 %").arg(qRound(s.scale * 100));
    searchLabel_->setText(QStringLiteral("%1 マス違う公平な問題が見つかりました（%2）。").arg(result.found->distance).arg(moved));
}

} // namespace editor
