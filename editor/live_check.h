// The editor's live check: after each change, whether the picture's clues have it as their only solution;
// its words beside the board, the outline where another solution differs, and that solution's window.
#pragma once

#include "solution_check.h"

#include <QFontMetrics>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class QLabel;

namespace editor {

class EditorWindow;
class OtherSolutionView;

class LiveCheck : public QObject {
    Q_OBJECT
public:
    // Makes the window's CheckLabel. Precondition: the window's check menu and buttons exist.
    explicit LiveCheck(EditorWindow& window);

    // The menu item as the settings left it; a check of the picture when it is on.
    void restore();

    // The picture is no longer the one the words speak of: the words, outline and other solution go.
    void pictureChanged();
    // At the end of a step: a check for the picture on screen, if it changed (not while held).
    void settle();
    // While a file loads, the blank board between its steps is not checked.
    void hold(bool on) { held_ = on; }

    // The words without their line breaks; empty while they show nothing.
    QString text() const;
    bool busy() const { return checker_.busy(); }
    SolutionCheck& solutionCheck() { return checker_; }
    OtherSolutionView* otherView() const { return otherView_; }
    // The words as the label shows them in `width` pixels: each phrase whole on its line, a line broken
    // only between phrases.
    static QString lines(const QString& text, const QFontMetrics& fm, int width);
    // Below the buttons of the size shown, or beside them where a small board leaves no room below.
    void placeLabel();

    static QColor outlineColour() { return QColor(255, 128, 0); }
    static QString setting() { return QStringLiteral("check/solutions"); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void toggled(bool on);
    void showOtherClicked();
    void start();
    void finished(const CheckOutcome& outcome);
    void setText(const QString& text);
    void showOther();

    EditorWindow& window_;
    QLabel* label_ = nullptr;
    SolutionCheck checker_;
    QTimer busyTimer_;        // 検査中… shows only for a check that takes a while
    bool stale_ = false;      // the picture changed since the last check started
    bool held_ = false;
    std::optional<solve::Picture> other_; // another solution of the picture on screen
    OtherSolutionView* otherView_ = nullptr;
    bool otherWanted_ = false; // the user asked for the other solution and has not closed it
};

} // namespace editor
