#pragma once
// What a file dialog accepts and gives back. Both presenters use these, so a
// dialog behaves the same with and without a display.

#include <string>
#include <vector>

#include "platform/windowing.h"

namespace platform::core {

// The path given back for the one the user chose. A name without a dot gets
// the default extension, except when opening a file that exists as typed:
// "glider" opens the file called glider.
std::string chosenFileName(const std::string& path, const char* defaultExtension, bool save);

// The extension a name typed without one gets: that of the chosen filter
// when it is a single "*.ext" pattern, else the record's default extension.
std::string defaultExtensionFor(const OPENFILENAMEA& request, DWORD filterIndex);

// The record's sidebar folders that exist, in its order.
std::vector<std::string> fileDialogPlaces(const OPENFILENAMEA& request);

// Why the dialog must refuse the path and stay open (the text of the warning
// it shows), or empty when the path may be given back.
std::string fileDialogRefusal(const std::string& path, DWORD flags, bool save);

// The folder a dialog starts in: that of the file in the record, else the
// record's initial folder, else the one last chosen during this run, else
// the user's home folder.
std::string fileDialogStartFolder(const OPENFILENAMEA& request);

// Notes the folder of a path a dialog gave back, for the next dialog.
void rememberFileDialogFolder(const std::string& path);

}  // namespace platform::core
