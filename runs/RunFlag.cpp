#include "runs/RunFlag.h"

std::atomic<bool> g_runFlag{false};
