#pragma once

namespace content {

// The settings panel (its own canvas over the farm and the play veil), closed at start.
void BuildSettingsPanel();
// The end-of-level panels, closed at start.
void BuildGameEndPanels();

}  // namespace content
