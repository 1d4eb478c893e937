#pragma once

#include <string>

// The text of a string resource; empty when there is none by that number.
std::string LoadResourceString(int id);
