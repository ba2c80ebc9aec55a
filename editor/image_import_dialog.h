// The image import's dialog: the image as cells, live, with the threshold, invert, trim and fit or fill;
// the verdict of the preview's clues, and the search for a fair setting nearby, both off the event thread.
#pragma once

#include "play/image_cells.h"
#include "solution_check.h"

#include <QDialog>

#include <atomic>
#include <memory>
#include <thread>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace editor {

class ImageImportDialog : public QDialog {
    Q_OBJECT
public:
    ImageImportDialog(play::GreyImage image, int side, QWidget* parent = nullptr);
    ~ImageImportDialog() override;

    // What the preview shows now, and the setting it comes from.
    const solve::Picture& picture() const { return preview_; }
    const play::ImageSettings& settings() const { return settings_; }
    // The verdict line under the preview; empty while the check runs.
    QString verdictText() const;
    QString searchText() const;
    bool checkBusy() const { return checker_.busy(); }
    bool searchBusy() const { return searching_ != nullptr; }

    QSlider* thresholdSlider = nullptr;
    QSpinBox* thresholdBox = nullptr;
    QCheckBox* invertBox = nullptr;
    QCheckBox* trimBox = nullptr;
    QRadioButton* fitButton = nullptr;
    QRadioButton* fillButton = nullptr;
    QPushButton* searchButton = nullptr;

    // The words of a verdict, as the label shows them.
    static QString verdictWords(const CheckOutcome& outcome);

private:
    void settingsMoved();
    void showPreview();
    void startSearch();
    void searchFinished(const play::FairSearch& result);
    void stopSearch();

    std::shared_ptr<const play::GreyImage> image_;
    int side_;
    play::ImageSettings settings_;
    solve::Picture preview_;
    class CellView* view_ = nullptr;
    QLabel* verdict_ = nullptr;
    QLabel* search_ = nullptr;
    SolutionCheck checker_;
    std::shared_ptr<std::atomic<bool>> searching_; // the running search's cancel flag; null when none runs
    std::thread searchThread_;
};

} // namespace editor
