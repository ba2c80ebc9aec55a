// A small window that shows another solution of the picture's clues, as the player would fill it in.
#pragma once

#include "solve/puzzle.h"

#include <QWidget>

namespace editor {

class OtherSolutionView : public QWidget {
    Q_OBJECT
public:
    explicit OtherSolutionView(QWidget* parent = nullptr);

    // Shows `picture` (square); its cells are drawn `cellPixels` apart.
    void setPicture(const solve::Picture& picture);
    const solve::Picture& picture() const { return picture_; }
    // The inside of cell (x, y), in the widget's pixels, grid lines left out.
    QRect cellRect(int x, int y) const;

    static constexpr int Margin = 6;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int cellPixels() const { return picture_.width > 15 ? 8 : 10; }

    solve::Picture picture_;
};

} // namespace editor
