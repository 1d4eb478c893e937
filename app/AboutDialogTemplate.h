#pragma once

#include "ui/DialogTemplate.h"

// Dialog 100: the About box.
const ui::DialogTemplate& AboutDialogTemplate();
