#pragma once
// Tab strips built from server data: the codes of a parameter group, or the tabs the
// server lists for a screen and the signed-on user. Screens branch on the selected
// tab's key; captions show as the server gives them, tool tips are translated.

#include <QString>
#include <initializer_list>

namespace controls { class TabStrip; }

// Neither rebuild guards its steps: a query without a result set (already reported by
// ExecuteSQL) or a key the strip already holds ends the rebuild, the tabs added so far
// stay, and the routine answers false with the reason in `failure` (when given), for
// the calling screen's own error handling. An empty result is no failure.

// Replaces every tab with one per code of `group` ("parameter_get"): key `Param_Code`,
// caption `Param_desc`, tool tip the translated `param_value`. The minimum tab width
// becomes the strip's width times g_dScaleX.
[[nodiscard]] bool Load_Parameter_Tabs(controls::TabStrip& tabs, const QString& group, const QString& selectionFlag,
                                       QString* failure = nullptr);

// Replaces every tab with the rows of "app_form_control_get" for the signed-on user and
// `formKey`: key `key_code`, caption `key_desc`, tool tip the translated `tool_tip`,
// Tag `Tag`.
[[nodiscard]] bool Load_Form_Tabs(controls::TabStrip& tabs, const QString& formKey, QString* failure = nullptr);

// The position (from 1) of the first tab whose Key is exactly `key`; 1 when none is.
long Get_Tab_Index(const QString& key, const controls::TabStrip& tabs);

// One tab of a strip a screen rebuilds from its own table: shown only when `present`.
struct TabSpec {
    const char* key;
    const char* caption;
    const char* toolTip;
    bool present;
};

// Replaces every tab with those of `tabs` that are present, in order (captions as given,
// tool tips translated), and selects the first, quietly: the caller runs its own click
// handling afterwards.
void Rebuild_Tabs(controls::TabStrip& strip, std::initializer_list<TabSpec> tabs);
