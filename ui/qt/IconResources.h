#pragma once

#include <QIcon>

#include "ui/GdiTypes.h"

namespace ui {

// The icon resource of that number: every PNG under :/icons/<number>/.
QIcon IconFromResource(IconHandle icon);

}  // namespace ui
