#pragma once
// The combo box whose DropDown handler is running (the innermost one), nullptr when none:
// a look-up that answers for it closes its list, which would cover the answer.

namespace controls {

class ComboBox;

ComboBox* comboDroppingDown();

} // namespace controls
