#pragma once

#include <string>

#include "tools/pixhound-drive/ScriptedSession.h"

namespace drive {

// What pixhound's log files and the target's record tell about a session,
// in a few lines for people: whether a window was bound, which pictures were
// found where, and which clicks landed on a picture. With the outcome of a
// scripted session it tells its runs apart as well. Throws DriveError when
// the files cannot be read.
std::string Summarise(const SessionFiles& files, const SessionOutcome* scripted);

}  // namespace drive
