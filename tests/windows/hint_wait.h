// The hint answers from a worker: a test waits for its answer to reach the window.
#pragma once

#include "player_window.h"

#include <QTest>

inline bool waitForHint(teselka::PlayerWindow& w)
{
    for (int i = 0; i < 2000 && w.guide_->busy(); ++i)
        QTest::qWait(5);
    return !w.guide_->busy();
}
