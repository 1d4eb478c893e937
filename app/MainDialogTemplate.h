#pragma once

#include "ui/DialogTemplate.h"

// Dialog 102: the main window with every control of the control panel.
const ui::DialogTemplate& MainDialogTemplate();
