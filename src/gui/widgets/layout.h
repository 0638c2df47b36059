#pragma once

#include <initializer_list>

class QWidget;

namespace velmora {

// A control that hides and shows again keeps its place, so its neighbours do not slide under the
// pointer between two clicks.
void KeepSpaceWhenHidden(std::initializer_list<QWidget*> widgets);

// No button, check box or label under root may shrink below the width its caption needs (room
// is left for a bold caption), so the window's layouts give it a minimum size at which every
// control can be read. Runs again after the captions change.
void KeepCaptionsReadable(QWidget* root);

}  // namespace velmora
