/*
 * Turns string resource numbers into fixed texts; each new number needs a case.
 */
#include "app/StringTable.h"

#include "app/Resources.h"

std::string LoadResourceString(int id) {
    switch (id) {
        case IDS_ABOUTBOX:
            return "关于 pixhound(&A)...";
        default:
            return {};
    }
}
