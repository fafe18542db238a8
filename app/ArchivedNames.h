#pragma once

#include "Archiving.h"

struct Settings;
class SettingsFile;

// The department and doctors of an archived examination that the settings do not
// list yet join the lists, in memory and in the settings file. Returns what was
// added, for the windows that show the lists. A department that cannot be a key
// of the settings file is left out, with its doctor.
archiving::ListChanges rememberNewNames(const ExaminationValues &values, Settings &settings, SettingsFile &file);
