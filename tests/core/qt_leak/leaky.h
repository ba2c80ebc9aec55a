// A core header that slipped a Qt include in: the check above must catch it.
#pragma once

#include <vector>
#include <QString>
