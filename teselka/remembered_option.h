// A checkable view item whose choice is remembered between runs, off at first.
#pragma once

#include <functional>

class QAction;

namespace teselka {

class RememberedOption {
public:
    // `item` becomes checkable, checked as `key` was last left; toggling it remembers the choice and
    // calls `changed` with it.
    RememberedOption(QAction* item, const char* key, std::function<void(bool)> changed);

    bool on() const;
    QAction* item() const { return item_; }

private:
    QAction* item_;
};

} // namespace teselka
