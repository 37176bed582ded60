#pragma once
// The presenter that shows the layer's records as Qt 6 widgets.

#include <memory>

#include "platform/presenter.h"

namespace platform::qt {

// Needs a QApplication. `resources` supplies the pixels of dialog icons.
std::unique_ptr<Presenter> makePresenter(const ResourceModule* resources);

}  // namespace platform::qt
