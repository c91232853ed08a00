/*
 * Runs the editor panel for the open setting of the current category. OpenSettingEditor destroys
 * the previous value controls, builds the pair that suits the setting's kind, resets the tab order
 * and shows the picture, name and description. It then records the setting's index as the
 * catalogue's current one. Later handlers go through OpenSetting, which reads that index back, so
 * value events, relayout moves and picture toggles act on whatever was opened last.
 * ValueControlBoxesFor serves both building and relayout, so both place the controls alike.
 */
#include "ui/editor.h"

#include <optional>
#include <string>
#include <vector>

#include "gameconfig/number_text.h"
#include "run/program.h"
#include "ui/editor_rules.h"
#include "ui/settings_list.h"

namespace quorvane::ui {

using catalogue::Setting;
using catalogue::SettingKind;
using catalogue::SettingRef;
using platform::Rect;

namespace {

// Joined to image1 or image2 before the path goes through the program's CatalogueFile.
constexpr const char* kImagesFolder = "Data\\Images\\";

// Gives null when the current category or setting index lies outside the catalogue's bounds, so
// callers can bail out on one check.
Setting* OpenSetting(run::Program& program) {
    catalogue::Catalogue& c = program.catalogue;
    if (c.currentCategory < 0 || c.currentCategory >= c.categoryCount) return nullptr;
    if (c.currentSetting < 0 || c.currentSetting > catalogue::kMaxSettingsPerCategory)
        return nullptr;
    return &c.At(c.currentCategory, c.currentSetting);
}

// The hidden height that follows a resolution setting, when the catalogue has that slot.
Setting* HeightOf(run::Program& program, int j) {
    // When j + 1 passes the per-category limit there is no height slot; for example, j equal to
    // kMaxSettingsPerCategory returns null.
    if (j + 1 > catalogue::kMaxSettingsPerCategory) return nullptr;
    return &program.catalogue.At(program.catalogue.currentCategory, j + 1);
}

// Turns a resolution table into the combo box's item texts, in table order.
std::vector<std::string> AsText(const int* begin, const int* end) {
    std::vector<std::string> items;
    for (const int* v = begin; v != end; ++v) items.push_back(std::to_string(*v));
    return items;
}

// Handle 0 means no control. Both handles go back to 0, so PlaceValueControls, which tests
// valueControl1 for 0, skips a panel without controls.
void DestroyValueControls(MainWindow& main) {
    for (int* control : {&main.valueControl1, &main.valueControl2}) {
        if (*control != 0) main.toolkit.Destroy(*control);
        *control = 0;
    }
}

// The boxes of valueControl1 and valueControl2, in window coordinates.
struct ValueControlBoxes {
    Rect first;
    Rect second;
};

// Where a setting kind's two value controls stand at the window's current measures.
std::optional<ValueControlBoxes> ValueControlBoxesFor(SettingKind kind, const LayoutMeasures& m) {
    // The centre lies midway between the right column less a margin and the window's width. For
    // example, at width 1000, rightColumnX 631 and marginX 14, centre is 808 and half is 7, so ON
    // starts at x 721 and OFF at 815.
    const int centre = (m.width + m.rightColumnX - m.marginX) / 2;
    const int half = m.marginX / 2;
    switch (kind) {
        case SettingKind::OnOff:
            return ValueControlBoxes{{centre - half - 80, 105, 80, 30},
                                     {centre + half, 105, 80, 30}};
        case SettingKind::Value:
        case SettingKind::Float:
        case SettingKind::Value2: {
            // The slider spans the picture width less 68, with the text field just past it. At
            // scale 1.0 and rightColumnX 600, the slider starts at 603 and is 227 wide, and the
            // field starts at 833.
            const double s = m.scale;
            return ValueControlBoxes{{m.rightColumnX + 3, 109, RoundToInt(295.0 * s - 68), 28},
                                     {RoundToInt(295.0 * s + m.rightColumnX - 62), 110, 50, 24}};
        }
        case SettingKind::Resolution:
            return ValueControlBoxes{{centre - half - 90, 108, 90, 24},
                                     {centre + half, 108, 90, 24}};
        // Kinds without value controls get no boxes, so nothing is built or moved for them.
        default: return std::nullopt;
    }
}

// Creates the controls for the setting's kind and stores their handles in valueControl1 and
// valueControl2; j is the setting's slot, used to find a resolution's height.
void BuildValueControls(run::Program& program, MainWindow& main, const Setting& setting, int j) {
    const std::optional<ValueControlBoxes> boxes =
        ValueControlBoxesFor(setting.kind, main.measures);
    if (!boxes) return;
    platform::Toolkit& tk = main.toolkit;
    switch (setting.kind) {
        case SettingKind::OnOff: {
            // Any value that rounds to non-zero counts as ON, and exactly one button of the pair
            // shows checked.
            const bool on = gameconfig::RoundWhole(setting.current) != 0;
            main.valueControl1 = tk.CreateButton(main.window, boxes->first, "ON", true);
            main.valueControl2 = tk.CreateButton(main.window, boxes->second, "OFF", true);
            tk.SetChecked(main.valueControl1, on);
            tk.SetChecked(main.valueControl2, !on);
            break;
        }
        case SettingKind::Value:
        case SettingKind::Float:
        case SettingKind::Value2: {
            // SliderFor supplies the range, position and text, so the slider and the field start
            // out agreeing with the stored value.
            const SliderSetup setup = SliderFor(setting);
            main.valueControl1 = tk.CreateSlider(main.window, boxes->first, setup.minimum,
                                                 setup.maximum, setup.tickMarks);
            tk.SetSliderPosition(main.valueControl1, setup.position);
            main.valueControl2 = tk.CreateTextField(main.window, boxes->second, setup.text);
            break;
        }
        case SettingKind::Resolution: {
            main.valueControl1 = tk.CreateComboBox(
                main.window, boxes->first,
                AsText(std::begin(kResolutionWidths), std::end(kResolutionWidths)), true);
            main.valueControl2 = tk.CreateComboBox(
                main.window, boxes->second,
                AsText(std::begin(kResolutionHeights), std::end(kResolutionHeights)), true);
            tk.SetText(main.valueControl1, gameconfig::FormatWhole(setting.current));
            // The height is the slot after the width; when that slot is missing, the field shows
            // 0.
            const Setting* height = HeightOf(program, j);
            tk.SetText(main.valueControl2,
                       gameconfig::FormatWhole(height ? height->current : 0.0f));
            break;
        }
        default: break;
    }
}

// A setting without a first image hides the view. Otherwise the picture is loaded only if another
// setting's picture is currently loaded.
void ShowPictureOf(run::Program& program, MainWindow& main, const Setting& setting, int j) {
    platform::Toolkit& tk = main.toolkit;
    if (setting.image1.empty()) {
        tk.SetVisible(main.pictureView, false);
        return;
    }
    const SettingRef ref{program.catalogue.currentCategory, j};
    tk.SetVisible(main.pictureView, true);
    if (main.loadedPicture != ref) {
        // The same setting opened again keeps the picture the user toggled to.
        main.pictureIndex = 0;
        main.loadedPicture = ref;
        // SetPictureFile clears the cached bytes and the decoded source, so the next
        // ShowScaledPicture reads the new file.
        SetPictureFile(main, program.CatalogueFile(kImagesFolder + setting.image1));
        ShowScaledPicture(main, platform::Scaling::Smooth);
    } else if (!main.pictureScaled) {
        // Its scaling waited while it was hidden: shown as it would have been by now.
        ShowScaledPicture(main, platform::Scaling::Smooth);
    }
}

// Only ever enables Apply, so an unchanged value leaves it lit when an earlier change is still
// pending.
void EnableApplyWhen(MainWindow& main, bool changed) {
    if (changed) main.toolkit.SetEnabled(main.applyButton, true);
}

}  // namespace

// Missing bytes or a failed decode fall through to a 295 x 166 canvas, the picture's size at scale
// 1.0, filled with kHeaderColour.
Picture DecodePictureOrPlaceholder(const std::optional<std::string>& bytes) {
    Picture picture = bytes ? platform::DecodePicture(*bytes, kLargestPictureSize) : Picture();
    if (!picture.IsNull()) return picture;
    platform::Canvas canvas(295, 166);
    canvas.FillBox({0, 0, 295, 166}, kHeaderColour);
    return canvas.Finish();
}

// The old controls go before the bounds check, so an out-of-range r leaves the panel without value
// controls and currentSetting unchanged.
void OpenSettingEditor(run::Program& program, MainWindow& main, int r) {
    DestroyValueControls(main);
    catalogue::Catalogue& c = program.catalogue;
    // Row r maps to slot r + 1; r = -1 gives slot 0.
    const int j = r + 1;
    if (c.currentCategory < 0 || c.currentCategory >= c.categoryCount || j < 0 ||
        j > catalogue::kMaxSettingsPerCategory) {
        return;
    }
    const Setting& setting = c.At(c.currentCategory, j);
    BuildValueControls(program, main, setting, j);
    // The tab order is reset because the value controls' handles have just changed.
    SetMainTabOrder(main);
    ShowPictureOf(program, main, setting, j);
    platform::Toolkit& tk = main.toolkit;
    tk.SetText(main.editorFrame, setting.name);
    // Every <res> in the info text becomes the desktop size, such as "1920 x 1080".
    const std::string description =
        WithDesktopSize(setting.info, main.desktopSize.width, main.desktopSize.height);
    tk.SetText(main.descriptionText, description);
    // The frame's caption appears only when there is description text.
    tk.SetText(main.descriptionFrame, description.empty() ? "" : "Description");
    // Recorded last, so OpenSetting only sees the new slot once its panel is built.
    c.currentSetting = j;
}

// There is nothing to move when no setting is open or no controls were built.
void PlaceValueControls(run::Program& program, MainWindow& main) {
    const Setting* setting = OpenSetting(program);
    if (!setting || main.valueControl1 == 0) return;
    const std::optional<ValueControlBoxes> boxes =
        ValueControlBoxesFor(setting->kind, main.measures);
    if (!boxes) return;
    main.toolkit.Move(main.valueControl1, boxes->first);
    main.toolkit.Move(main.valueControl2, boxes->second);
}

void OnListSelection(run::Program& program, MainWindow& main) {
    // SettingForRow gives the row's slot; subtracting 1 yields the r that OpenSettingEditor adds 1
    // back to.
    OpenSettingEditor(program, main,
                      SettingForRow(main, main.toolkit.ListSelectedRow(main.settingsList)) - 1);
}

void OnValueControlEvent(run::Program& program, MainWindow& main, const platform::Event& event) {
    Setting* setting = OpenSetting(program);
    if (!setting) return;
    platform::Toolkit& tk = main.toolkit;
    const int j = program.catalogue.currentSetting;
    // Any event not from valueControl1 is handled as one from valueControl2.
    const bool first = event.control == main.valueControl1;
    // Kept to decide whether the edit lights up Apply.
    const float old = setting->current;
    switch (setting->kind) {
        case SettingKind::OnOff:
            setting->current = first ? 1.0f : 0.0f;
            tk.SetChecked(main.valueControl1, first);
            tk.SetChecked(main.valueControl2, !first);
            EnableApplyWhen(main, true);  // every click, even on the pressed button
            break;
        case SettingKind::Value:
        case SettingKind::Float:
        case SettingKind::Value2:
            // A slider move rewrites the text field and a text edit moves the slider, so the two
            // stay in step.
            if (first) {
                const SliderEdit edit =
                    EditFromSlider(*setting, tk.SliderPosition(main.valueControl1));
                setting->current = edit.current;
                tk.SetText(main.valueControl2, edit.text);
            } else {
                const TextEdit edit = EditFromText(*setting, tk.Text(main.valueControl2));
                setting->current = edit.current;
                tk.SetSliderPosition(main.valueControl1, edit.position);
            }
            EnableApplyWhen(main, setting->current != old);
            break;
        case SettingKind::Resolution: {
            // An edited resolution can be applied like any other change.
            Setting* target = first ? setting : HeightOf(program, j);
            // Without a height slot the event is dropped and the row is not refreshed.
            if (!target) return;
            const float before = target->current;
            // Leading spaces and tabs are skipped, then the leading integer of the combo's text is
            // read.
            target->current = static_cast<float>(
                ReadWholeNumber(tk.Text(first ? main.valueControl1 : main.valueControl2)));
            EnableApplyWhen(main, target->current != before);
            break;
        }
        default: return;
    }
    // Shows the new value in the open setting's list row.
    UpdateSettingRow(program, main, j);
}

// pictureIndex 0 means image1 is shown and 1 means image2. The index flips only when the other
// image exists and has been loaded.
void TogglePicture(run::Program& program, MainWindow& main) {
    if (Setting* setting = OpenSetting(program)) {
        const std::string* next = nullptr;
        if (main.pictureIndex == 0 && !setting->image2.empty())
            next = &setting->image2;
        else if (main.pictureIndex == 1 && !setting->image1.empty())
            next = &setting->image1;
        if (next) {
            SetPictureFile(main, program.CatalogueFile(kImagesFolder + *next));
            ShowScaledPicture(main, platform::Scaling::Smooth);
            main.pictureIndex = 1 - main.pictureIndex;
        }
    }
    // Runs whether or not a picture was toggled: the first click ever saves the preference once
    // and clears the tooltip.
    if (program.prefs.tip1Given == 0) {
        program.prefs.tip1Given = 1;
        run::SaveProgramPrefs(program);
        main.toolkit.SetTooltip(main.pictureView, "");
    }
}

}  // namespace quorvane::ui
