// Nothing in this file is translated: the tuning lab speaks English, as the car package's own screens do.
#include "game/car/lab/Vekt_FeatureLabUI.h"

#include "engine/core/Text.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StackLayout.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Ui.h"
#include "game/car/camera/Vekt_PhotoMode.h"
#include "game/car/input/Vekt_InputManager.h"
#include "game/car/lab/Vekt_FeatureLab.h"
#include "game/car/lab/Vekt_FeatureLabText.h"
#include "game/car/lab/Vekt_FeatureLabUIFactory.h"
#include "game/car/ui/Vekt_UIManager.h"

#include <algorithm>

namespace {

using F = Vekt_FeatureLabUIFactory;
using Kind = F::FontStyle;

constexpr Color kAccentWash{1, 0.478f, 0, 0.18f};
constexpr Color kTabChosen{1, 0.478f, 0, 0.22f};
constexpr Color kSubtle{1, 1, 1, 0.06f};
constexpr Color kReasonColor{1, 0.6f, 0.3f, 1};
// Counted in characters: a readout of 24 still stands in the row, one of 25 moves into the card.
constexpr std::size_t kLongReadout = 24;

/// Both anchors at one point, with the pivot in the middle.
void Pin(const Ref<UiRect>& rt, Vec2 anchor, Vec2 size, Vec2 position) {
    // The offsets are cleared first, then the size is set around the middle. A 36 wide button
    // pinned to the right edge at -28 therefore ends 10 short of that edge.
    F::SetAnchors(rt, anchor, anchor, {0, 0}, {0, 0});
    rt->setPivot({0.5f, 0.5f});
    rt->setSize(size);
    rt->setPosition(position);
}

void PreferHeight(const Ref<UiRect>& rt, float height) {
    rt->getOrAdd<LayoutHint>()->height.preferred = height;
}

// A minimum rather than a preferred height, for texts in the card that may need more lines than
// the space kept for them.
void MinHeight(const Ref<UiRect>& rt, float height) {
    rt->getOrAdd<LayoutHint>()->height.minimum = height;
}

/// A one-line text that shrinks to fit between two sizes.
Ref<Label> Fitted(std::string name, const SceneEntity* parent, float size, Color color, TextAlign align, Kind style,
                  float minSize) {
    const Ref<Label> label = F::Text(std::move(name), parent, "", size, color, align, style);
    // Wrapping is off so that a long text gets smaller instead of breaking into a second line.
    label->setWrap(false);
    label->setAutoSize(minSize, size);
    return label;
}

// Accepts null, and leaves an object alone that already has the wanted state; refreshes call this
// again and again with the same answer.
void SetActive(const Ref<UiRect>& rt, bool active) {
    if (rt && rt->object()->activeSelf() != active) rt->object()->setActive(active);
}

// Null when the entry is of another kind. The kinds are final and derive straight from the entry
// class, so at most one branch of an if-chain over them can match.
template <class T> const T* As(const Vekt_FeatureLabEntry& entry) {
    return dynamic_cast<const T*>(&entry);
}

} // namespace

// Builds the whole panel once and then keeps it in step through events. The order matters: the
// chrome makes the list that the rows are put into, and the rows and tabs must exist before the
// first category is selected, since that filters the rows and colours the tabs.
void Vekt_FeatureLabUI::onCreate() {
    lab = get<Vekt_FeatureLab>();
    if (!lab) {
        Log::error("Vekt_FeatureLabUI: no Vekt_FeatureLab on '{}', the panel cannot be built", object()->name());
        return;
    }
    EnsureEventSystem();
    BuildChrome();
    BuildRows();
    // A rebind may change whether there is a car at all, so it also refreshes the empty state; the
    // regular tick needs just the rows on show.
    lab->OnRebound.add(this, &Vekt_FeatureLabUI::RefreshAll);
    lab->OnTick.add(this, &Vekt_FeatureLabUI::RefreshVisible);
    Vekt_InputManager::OnFeatureLab.add(this, &Vekt_FeatureLabUI::TogglePanel);
    subscribed = true;
    SelectCategory(Vekt_FeatureLabCategory::Assists);
    SetPanelVisible(startOpen);
    RefreshAll();
    // Applies the starting visibility at once, so that the panel need not wait for the first
    // update to get its opacity right.
    onUpdate();
}

// Without a lab onCreate left before subscribing, so there is nothing to take off. The lab may be
// gone by now, hence its own test, while the input event is static and is left in either case.
void Vekt_FeatureLabUI::onDestroy() {
    if (!subscribed) return;
    if (lab) {
        lab->OnRebound.remove(this, &Vekt_FeatureLabUI::RefreshAll);
        lab->OnTick.remove(this, &Vekt_FeatureLabUI::RefreshVisible);
    }
    Vekt_InputManager::OnFeatureLab.remove(this, &Vekt_FeatureLabUI::TogglePanel);
}

// Works out on every frame whether the panel may be seen. The user's choice stays in panelVisible
// and is not touched here, so a panel hidden by photo mode or a customisation page comes back by
// itself. Hiding goes through opacity and touch alone: the panel's objects stay active.
void Vekt_FeatureLabUI::onUpdate() {
    if (!panelGroup) return;
    const bool photo = Vekt_PhotoMode::IsActive();
    // A customisation station's page lies under the panel's side; the panel steps aside until the page is closed.
    const Ref<Vekt_UIManager> manager = Vekt_UIManager::Instance();
    const bool customising = manager && manager->customization && manager->customization->activeInHierarchy();
    const bool shown = panelVisible && !photo && !customising;
    panelGroup->setOpacity(shown ? 1.0f : 0.0f);
    panelGroup->setTouchable(shown);
    if (featuresButton) SetActive(featuresButton->uiRect(), !photo && !panelVisible);
}

void Vekt_FeatureLabUI::EnsureEventSystem() {
    // Pointer input that is already on belongs to the scene's own setup and is left as it is.
    if (Pointers::enabled()) return;
    SceneObject::create("EventSystem");
    Pointers::setEnabled(true);
}

void Vekt_FeatureLabUI::TogglePanel() {
    SetPanelVisible(!panelVisible);
}

// Records the choice; onUpdate turns it into opacity and touch. Because a hidden panel stays
// active, its search field would keep the keyboard, so the focus is given up here.
void Vekt_FeatureLabUI::SetPanelVisible(bool visible) {
    panelVisible = visible;
    if (!visible && search && search->focused()) {
        search->unfocus();
        // The selection is cleared just when it is the search field, so that a control selected
        // elsewhere keeps it.
        if (Pointers::selected() == search->object()) Pointers::select(nullptr);
    }
}

// Lays out everything but the rows. Offsets count from the panel's edges and have to agree with
// each other: the header takes the top 56, the search field 64 to 100, the rail and the list start
// at 108, and both end 56 above the bottom to leave room for the reset buttons at 12 to 44.
void Vekt_FeatureLabUI::BuildChrome() {
    const SceneEntity* self = object().get();

    const Ref<Picture> panelImage = F::Panel("Panel", self, F::PanelBg);
    panel = panelImage->uiRect();
    // Tied to the left edge over the full height with a margin of 16: from 16 to 496, the panel is
    // 480 wide.
    F::SetAnchors(panel, {0, 0}, {0, 1}, {16, 16}, {496, -16});
    panelGroup = panel->add<UiGroup>();

    const Ref<UiRect> header = F::Panel("Header", panel.get(), {0, 0, 0, 0.25f})->uiRect();
    F::SetAnchors(header, {0, 1}, {1, 1}, {0, -56}, {0, 0});
    F::SetAnchors(F::Panel("AccentBar", header.get(), F::Accent)->uiRect(), {0, 0}, {0, 1}, {14, 12}, {20, -12});
    const Ref<Label> title =
        F::Text("Title", header.get(), "FEATURE LAB", 22, F::TextMain, TextAlign::Left, Kind::Bold);
    title->setWrap(false);
    F::SetAnchors(title->uiRect(), {0, 0}, {1, 1}, {32, 0}, {-56, 0});
    const Ref<Button> close = F::TextButton("Close", header.get(), "X", kSubtle, F::TextMain, 18);
    Pin(close->uiRect(), {1, 0.5f}, {36, 36}, {-28, 0});
    // Goes through SetPanelVisible so that closing also takes the focus from the search field.
    close->clicked.add(this, [this] { SetPanelVisible(false); });

    search = F::Field("Search", panel.get(), "Search all features...");
    F::SetAnchors(search->uiRect(), {0, 1}, {1, 1}, {14, -100}, {-14, -64});
    // Room on the right for the clear button.
    if (const Ref<Transform> area = search->transform()->find("Text Area"))
        if (const Ref<UiRect> areaRect = area->get<UiRect>()) areaRect->setOffsets({12, 4}, {-40, -4});
    // Runs on each edit by the user. Code that empties the field uses the silent setter and has to
    // see to the filter itself.
    search->changed.add(this, [this](const std::string&) { ApplyFilter(); });
    searchClear = F::TextButton("Clear", search.get(), "X", kSubtle, F::TextDim, 14);
    Pin(searchClear->uiRect(), {1, 0.5f}, {28, 28}, {-18, 0});
    searchClear->clicked.add(this, &Vekt_FeatureLabUI::ClearSearch);
    SetActive(searchClear->uiRect(), false);

    const Ref<UiRect> rail = F::Rect("Rail", panel.get());
    // The rail ends at 126 and the list begins at 134, which leaves a gap of 8; widening one means
    // moving the other.
    F::SetAnchors(rail, {0, 0}, {0, 1}, {8, 56}, {126, -108});
    F::VLayout(rail, 4, 4, true);
    railButtons.reserve(10);
    // The index doubles as the category's number, so the labels must keep the order of the enum:
    // the label at index 4 opens Wheels.
    for (std::size_t i = 0; i < CategoryLabels.size(); ++i) {
        const Ref<Button> tab = F::TextButton(std::string("Cat_") + CategoryLabels[i], rail.get(), CategoryLabels[i],
                                              F::RowBg, F::TextDim, 13);
        PreferHeight(tab->uiRect(), 44);
        // A tab ends a search, since a typed text would override the category. The field is
        // emptied silently because SelectCategory filters anyway; otherwise the rows would be gone
        // through twice.
        tab->clicked.add(this, [this, i] {
            search->setTextSilently("");
            SelectCategory(Vekt_FeatureLabCategory(i));
        });
        railButtons.push_back(tab);
    }

    // Also hands back listContent, the parent of every row, so this has to come before BuildRows.
    const Ref<ScrollView> list = F::Scroll("List", panel.get(), listContent);
    F::SetAnchors(list->uiRect(), {0, 0}, {1, 1}, {134, 56}, {-8, -108});
    // The rows size themselves to what they hold, an open card included.
    F::VLayout(listContent, 4, 6, true);

    const Ref<Button> resetCategory =
        F::TextButton("ResetCategory", panel.get(), "RESET CATEGORY", F::RowBg, F::TextMain, 13);
    F::SetAnchors(resetCategory->uiRect(), {0, 0}, {0.5f, 0}, {14, 12}, {-4, 44});
    // Resets the category chosen in the rail, not the rows on show: during a search the matches
    // from other categories keep their values.
    resetCategory->clicked.add(this, [this] {
        lab->ResetCategory(currentCategory);
        ShowToast("Category reset");
    });
    const Ref<Button> resetAll = F::TextButton("ResetAll", panel.get(), "RESET ALL", kAccentWash, F::Accent, 13);
    F::SetAnchors(resetAll->uiRect(), {0.5f, 0}, {1, 0}, {4, 12}, {-60, 44});
    resetAll->clicked.add(this, [this] {
        lab->ResetAll();
        ShowToast("All features reset");
    });
    footerCount = F::Text("Count", panel.get(), "", 11, F::TextDim, TextAlign::Right, Kind::Normal);
    footerCount->setWrap(false);
    F::SetAnchors(footerCount->uiRect(), {1, 0}, {1, 0}, {-56, 12}, {-8, 44});

    // Covers exactly the list's area. RefreshAll shows it and lets it take the touches while there
    // is no car, which keeps the rows beneath out of reach.
    const Ref<Picture> empty = F::Panel("EmptyState", panel.get(), {0, 0, 0, 0.5f});
    F::SetAnchors(empty->uiRect(), {0, 0}, {1, 1}, {134, 56}, {-8, -108});
    emptyState = empty->object()->add<UiGroup>();
    F::Fill(F::Text("Text", empty.get(), "Spawn a vehicle to begin", 18, F::TextMain, TextAlign::Center, Kind::Bold)
                ->uiRect());

    featuresButton = F::TextButton("FeaturesButton", self, "FEATURES  [TAB]", F::PanelBg, F::Accent, 14);
    Pin(featuresButton->uiRect(), {1, 1}, {150, 40}, {-92, -36});
    // Straight to the flag, as the key's toggle would not be: the button only shows while the panel is closed.
    featuresButton->clicked.add(this, [this] { panelVisible = true; });

    const Ref<Picture> toastBox = F::Panel("Toast", self, F::PanelBg);
    Pin(toastBox->uiRect(), {0.5f, 0}, {420, 44}, {0, 48});
    // ToastRoutine finds this group through the label's parent, so the label must stay a direct
    // child of the box.
    const Ref<UiGroup> toastGroup = toastBox->object()->add<UiGroup>();
    toastGroup->setOpacity(0);
    // A message never stands in the way of the vehicle bar above it.
    toastGroup->setTouchable(false);
    toast = F::Text("Text", toastBox.get(), "", 14, F::TextMain, TextAlign::Center, Kind::Normal);
    F::Fill(toast->uiRect());

    m_SelectorBarRoot = F::Rect("SelectorBar", self);
    // Spans 62 to 158 above the bottom edge, while the toast's box reaches from 26 to 70. The two
    // share a strip of 8, one more reason for the toast to take no touches.
    Pin(m_SelectorBarRoot, {0.5f, 0}, {900, 96}, {0, 110});
}

void Vekt_FeatureLabUI::BuildRows() {
    rows.reserve(std::max<std::size_t>(140, lab->Entries().size()));
    for (const std::shared_ptr<Vekt_FeatureLabEntry>& entry : lab->Entries())
        if (entry) BuildRow(entry);
}

// Makes the row with its control and its closed card in one go; later calls just switch parts on
// and off and fill in texts. The reference stays valid while the row is in the list.
Vekt_FeatureLabUI::Row& Vekt_FeatureLabUI::BuildRow(const std::shared_ptr<Vekt_FeatureLabEntry>& entry) {
    // Each row has its own allocation, so its address holds when the vector grows. The button
    // handlers and the expanded pointer rely on that.
    Row& row = *rows.emplace_back(std::make_unique<Row>());
    row.entry = entry;

    const Ref<Picture> rootImage = F::Panel("Row_" + entry->id, listContent.get(), F::RowBg);
    row.root = rootImage->uiRect();
    row.group = row.root->add<UiGroup>();
    F::VLayout(row.root, 2, 6, true);

    const Ref<UiRect> head = F::Rect("Head", row.root.get());
    PreferHeight(head, 34);
    const Ref<Label> name = Fitted("Name", head.get(), 15, F::TextMain, TextAlign::Left, Kind::Normal, 11);
    name->setText(entry->name);
    F::SetAnchors(name->uiRect(), {0, 0}, {0.62f, 1}, {6, 0}, {0, 0});
    // An invisible picture makes the whole head clickable. It is the button's target too, so the
    // tints are switched off to keep it from being coloured.
    const Ref<Picture> headHit = head->add<Picture>();
    headHit->setColor({0, 0, 0, 0});
    headHit->setTouchable(true);
    const Ref<Button> headButton = F::NoNavigation(head->add<Button>());
    headButton->setTarget(headHit);
    headButton->tints = ControlTints::none();
    Row* const rowPointer = &row;
    headButton->clicked.add(this, [this, rowPointer] { ToggleCard(*rowPointer); });

    const Ref<UiRect> ctrl = F::Rect("Ctrl", head.get());
    F::SetAnchors(ctrl, {0.62f, 0}, {1, 1}, {0, 0}, {-6, 0});
    // The control gets a group of its own so that it can be disabled alone: the head of an
    // unavailable row still opens the card, where the reason is written.
    row.ctrlGroup = ctrl->add<UiGroup>();
    BuildControl(row, ctrl);

    const Ref<Picture> cardImage = F::Panel("Card", row.root.get(), F::CardBg);
    row.card = cardImage->uiRect();
    F::VLayout(row.card, 4, 8, true);
    const Ref<Label> desc =
        F::Text("Desc", row.card.get(), entry->description, 13, F::TextDim, TextAlign::Left, Kind::Normal);
    MinHeight(desc->uiRect(), 30);
    // Readouts get one more label in the card for texts too long for the row. Its presence also
    // marks the row as a readout further down.
    if (As<Vekt_FeatureLabReadout>(*entry)) {
        row.cardReadout = F::Text("ReadoutValue", row.card.get(), "", 13, F::TextMain, TextAlign::Left, Kind::Normal);
        MinHeight(row.cardReadout->uiRect(), 20);
        SetActive(row.cardReadout->uiRect(), false);
    }
    row.cardReason = F::Text("Reason", row.card.get(), "", 12, kReasonColor, TextAlign::Left, Kind::Normal);
    MinHeight(row.cardReason->uiRect(), 16);
    if (!entry->vehicleHint.empty()) {
        const Ref<Label> hint = F::Text("Hint", row.card.get(), "BEST TRIED WITH: " + entry->vehicleHint, 11, F::Accent,
                                        TextAlign::Left, Kind::Bold);
        MinHeight(hint->uiRect(), 16);
    }
    row.cardReset = F::TextButton("Reset", row.card.get(), "RESET", F::RowBg, F::TextMain, 12);
    PreferHeight(row.cardReset->uiRect(), 26);
    row.cardReset->clicked.add(this, [this, rowPointer] {
        // When the lab reports that nothing was reset, no message claims otherwise.
        if (!lab->ResetEntry(rowPointer->entry)) return;
        ShowToast(rowPointer->entry->name + " reset");
        RefreshRow(*rowPointer);
    });
    // A readout has no value to put back, so its reset button is hidden.
    if (row.cardReadout) SetActive(row.cardReset->uiRect(), false);
    SetActive(row.card, false);
    return row;
}

// Fills the right side of the head according to the entry's kind. The handlers keep plain pointers
// to the row and to the entry; the row shares ownership of its entry, so both live equally long.
void Vekt_FeatureLabUI::BuildControl(Row& row, const Ref<UiRect>& ctrl) {
    Row* const rowPointer = &row;
    const Vekt_FeatureLabEntry& entry = *row.entry;
    if (const auto* toggleEntry = As<Vekt_FeatureLabToggle>(entry)) {
        row.toggle = F::Pill("Toggle", ctrl.get());
        Pin(row.toggle->uiRect(), {1, 0.5f}, {56, 26}, {-30, 0});
        row.toggle->changed.add(this, [this, rowPointer, toggleEntry](bool on) {
            // Changes made while RefreshRow is filling the controls must not be written back to
            // the car, and without a car there is nothing to write to.
            if (rowPointer->suppress || !lab->HasVehicle()) return;
            toggleEntry->set(*lab->Context(), on);
            // Reads the value back, so the switch shows what the car accepted rather than what was
            // clicked.
            RefreshRow(*rowPointer);
        });
    } else if (const auto* sliderEntry = As<Vekt_FeatureLabSlider>(entry)) {
        row.valueLabel = Fitted("Value", ctrl.get(), 14, F::Accent, TextAlign::Right, Kind::Normal, 8);
        F::Fill(row.valueLabel->uiRect());
        row.slider = F::HSlider("Slider", row.root.get());
        // Index 1 is right below the head. The card is made after this method returns and so ends
        // up under the slider.
        row.slider->transform()->setSiblingIndex(1);
        PreferHeight(row.slider->uiRect(), 22);
        // Set before the handler is attached, so that fitting the slider's value to the range
        // cannot reach the car.
        row.slider->setRange(sliderEntry->min, sliderEntry->max);
        row.slider->changed.add(this, [this, rowPointer, sliderEntry](float x) {
            if (rowPointer->suppress || !lab->HasVehicle()) return;
            sliderEntry->set(*lab->Context(), x);
            // While dragging, the label shows the slider's own value; the next refresh replaces it
            // with what the getter returns.
            UpdateSliderLabel(*rowPointer, *sliderEntry, x);
        });
    } else if (const auto* enumEntry = As<Vekt_FeatureLabEnum>(entry)) {
        const Ref<Button> prev = F::TextButton("Prev", ctrl.get(), "<", F::RowBg, F::TextMain, 14);
        Pin(prev->uiRect(), {0, 0.5f}, {26, 26}, {13, 0});
        row.enumLabel = Fitted("EnumValue", ctrl.get(), 14, F::TextMain, TextAlign::Center, Kind::Bold, 8);
        F::SetAnchors(row.enumLabel->uiRect(), {0, 0}, {1, 1}, {28, 0}, {-28, 0});
        const Ref<Button> next = F::TextButton("Next", ctrl.get(), ">", F::RowBg, F::TextMain, 14);
        Pin(next->uiRect(), {1, 0.5f}, {26, 26}, {-13, 0});
        prev->clicked.add(this, [this, rowPointer, enumEntry] { CycleEnum(*rowPointer, *enumEntry, -1); });
        next->clicked.add(this, [this, rowPointer, enumEntry] { CycleEnum(*rowPointer, *enumEntry, +1); });
    } else if (const auto* actionEntry = As<Vekt_FeatureLabAction>(entry)) {
        // With a status the text takes the left 45 percent and the button the rest; without one
        // the button has the full width.
        const bool hasStatus = bool(actionEntry->status);
        if (hasStatus) {
            row.statusLabel = Fitted("Status", ctrl.get(), 12, F::TextDim, TextAlign::Left, Kind::Normal, 8);
            F::SetAnchors(row.statusLabel->uiRect(), {0, 0}, {0.45f, 1}, {0, 0}, {0, 0});
        }
        const Ref<Button> run = F::TextButton("Run", ctrl.get(), actionEntry->buttonLabel, kAccentWash, F::Accent, 13);
        F::SetAnchors(run->uiRect(), {hasStatus ? 0.45f : 0.0f, 0.1f}, {1, 0.9f}, {0, 0}, {-4, 0});
        // A long label takes two lines rather than shrinking out of reading in the narrow button.
        if (const Ref<Label> caption = run->transform()->find("Label")->get<Label>()) {
            caption->setWrap(true);
            caption->setAutoSize(7, 13);
            // The face's whole width: a long word may reach its very edges.
            F::SetAnchors(caption->uiRect(), {0, 0}, {1, 1}, {-3, 0}, {3, 0});
        }
        run->clicked.add(this, [this, rowPointer, actionEntry] {
            if (!lab->HasVehicle()) return;
            // An action may need a part this car does not have and throw. The error becomes a
            // message, and the row is refreshed in either case because the action may have changed
            // its status before failing.
            try {
                actionEntry->invoke(*lab->Context());
                ShowToast(actionEntry->name + " \xE2\x80\x94 done");
            } catch (...) {
                ShowToast(actionEntry->name + " failed: " + Vekt_FeatureLabText::MessageOf(std::current_exception()));
            }
            RefreshRow(*rowPointer);
        });
    } else if (As<Vekt_FeatureLabReadout>(entry)) {
        row.valueLabel = Fitted("Value", ctrl.get(), 14, F::TextDim, TextAlign::Right, Kind::Normal, 8);
        F::Fill(row.valueLabel->uiRect());
    }
}

// Forgets the row as the expanded one too, so that the pointer never names a card closed here.
void Vekt_FeatureLabUI::CloseCard(Row& row) {
    SetActive(row.card, false);
    if (*expanded == &row) *expanded = nullptr;
}

// Closes the open card first, as its row may leave the list, then marks the tab and filters. A
// text still in the search field would win over the category, so callers empty it beforehand.
void Vekt_FeatureLabUI::SelectCategory(Vekt_FeatureLabCategory category) {
    if (*expanded) CloseCard(**expanded);
    *expanded = nullptr;
    currentCategory = category;
    for (std::size_t i = 0; i < railButtons.size(); ++i)
        if (const Ref<Graphic> face = railButtons[i]->target())
            face->setColor(int(i) == int(category) ? kTabChosen : F::RowBg);
    ApplyFilter();
}

// Decides which rows are on show. A search looks through all categories at name, id and
// description; an empty one shows the current category. The query is trimmed and lowered, so "
// PHYS " finds the id "phys-wheel-substeps". Ids are compared as they stand and therefore have to
// be in lower case to be found.
void Vekt_FeatureLabUI::ApplyFilter() {
    const std::string typed = search ? search->text() : std::string();
    const std::string q = text::lower(text::trim(typed));
    // Tests the untrimmed text: a field holding just spaces filters nothing but can still be
    // cleared.
    if (searchClear) SetActive(searchClear->uiRect(), !typed.empty());
    int shown = 0;
    for (const std::unique_ptr<Row>& row : rows) {
        const Vekt_FeatureLabEntry& entry = *row->entry;
        const bool match = q.empty() ? entry.category == currentCategory
                                     : text::lower(entry.name).find(q) != std::string::npos ||
                                           entry.id.find(q) != std::string::npos ||
                                           text::lower(entry.description).find(q) != std::string::npos;
        SetActive(row->root, match);
        if (match) {
            ++shown;
        } else if (row->card->object()->activeSelf()) {
            // A card left open in a hidden row would be open again when the row returns, with
            // another card perhaps expanded by then.
            CloseCard(*row);
        }
    }
    // Matches against all rows of the lab, not against those of the category.
    if (footerCount) footerCount->setText(std::to_string(shown) + " / " + std::to_string(rows.size()));
    // Rows that were hidden have missed the ticks and show old values until this pass.
    RefreshVisible();
}

std::string Vekt_FeatureLabUI::CounterText() const {
    return footerCount ? footerCount->text() : std::string();
}

// The silent setter raises no change event, so the filter is run by hand, once, after the focus
// and selection are dropped.
void Vekt_FeatureLabUI::ClearSearch() {
    search->setTextSilently("");
    if (search->focused()) search->unfocus();
    if (Pointers::selected() == search->object()) Pointers::select(nullptr);
    ApplyFilter();
}

void Vekt_FeatureLabUI::RefreshAll() {
    if (!lab) return;
    const bool hasCar = lab->HasVehicle();
    if (emptyState) {
        emptyState->setOpacity(hasCar ? 0.0f : 1.0f);
        emptyState->setTouchable(!hasCar);
    }
    RefreshVisible();
}

// Hidden rows are passed over, which spares their getters on every tick; ApplyFilter catches them
// up when they appear.
void Vekt_FeatureLabUI::RefreshVisible() {
    for (const std::unique_ptr<Row>& row : rows)
        if (row->root->object()->activeSelf()) RefreshRow(*row);
}

// Brings one row in line with the car: first whether it can be used, then its value. An error from
// an accessor stays within this row, so the remaining rows are still refreshed.
void Vekt_FeatureLabUI::RefreshRow(Row& row) {
    const std::shared_ptr<Vekt_FeatureLabContext> context = lab->Context();
    const bool available = lab->HasVehicle() && row.entry->IsAvailable(context.get());
    row.group->setOpacity(available ? 1.0f : 0.45f);
    row.ctrlGroup->setInteractable(available);
    row.cardReset->setInteractable(available);
    // The getters are not called here, as they may count on a part whose absence the availability
    // test has just reported. The control keeps its last value, dimmed.
    if (!available) {
        row.cardReason->setText(row.entry->availabilityReason);
        return;
    }
    // Removes an earlier reason or binding error now that the row is usable again.
    row.cardReason->setText("");
    // Together with the silent setters this keeps a refresh from writing to the car. The catch
    // below swallows every error, so the flag is sure to be lowered again.
    row.suppress = true;
    try {
        const Vekt_FeatureLabEntry& entry = *row.entry;
        if (const auto* t = As<Vekt_FeatureLabToggle>(entry)) {
            row.toggle->setOnSilently(t->get(*context));
        } else if (const auto* s = As<Vekt_FeatureLabSlider>(entry)) {
            const float v = s->get(*context);
            row.slider->setValueSilently(v);
            UpdateSliderLabel(row, *s, v);
        } else if (const auto* e = As<Vekt_FeatureLabEnum>(entry)) {
            const int32_t last = int32_t(e->labels.size()) - 1;
            // The car may hold a number beyond the labels: with 4 labels a 7 shows the last one,
            // and the car's value is not changed. The inner max keeps the upper bound at 0 for an
            // empty list, since std::clamp needs its bounds in order.
            const int32_t i = std::clamp(e->get(*context), int32_t(0), std::max(last, int32_t(0)));
            if (last >= 0) row.enumLabel->setText(e->labels[std::size_t(i)]);
        } else if (const auto* a = As<Vekt_FeatureLabAction>(entry)) {
            if (a->status && row.statusLabel) row.statusLabel->setText(a->status(*context));
        } else if (const auto* r = As<Vekt_FeatureLabReadout>(entry)) {
            const std::string t = r->read(*context);
            // Counted in characters, so that an accented name is not cut short of its room.
            const bool longText = text::length(t) > kLongReadout;
            // The row shows a pointer to the card instead of the text; a short text empties and
            // hides the card's label again.
            row.valueLabel->setText(longText ? std::string_view("Click to read >") : std::string_view(t));
            row.cardReadout->setText(longText ? t : std::string());
            SetActive(row.cardReadout->uiRect(), longText);
        }
    } catch (...) {
        row.cardReason->setText("binding error: " + Vekt_FeatureLabText::MessageOf(std::current_exception()));
    }
    row.suppress = false;
}

// Compares ids exactly and takes the first match; null when no row has that id.
Vekt_FeatureLabUI::Row* Vekt_FeatureLabUI::FindRow(std::string_view id) {
    for (const std::unique_ptr<Row>& row : rows)
        if (row->entry->id == id) return row.get();
    return nullptr;
}

// Keeps at most one card open: another row's card is closed before this one changes over.
void Vekt_FeatureLabUI::ToggleCard(Row& row) {
    const bool wasOpen = row.card->object()->activeSelf();
    if (*expanded && *expanded != &row) SetActive((*expanded)->card, false);
    SetActive(row.card, !wasOpen);
    *expanded = wasOpen ? nullptr : &row;
    // Fills the card's reason or long readout at once instead of at the next tick.
    RefreshRow(row);
}

void Vekt_FeatureLabUI::CycleEnum(Row& row, const Vekt_FeatureLabEnum& e, int dir) {
    if (!lab->HasVehicle()) return;
    const int n = int(e.labels.size());
    if (n == 0) return;
    const Vekt_FeatureLabContext& context = *lab->Context();
    // Wraps at both ends. With 4 labels, a step back from 0 gives (0 - 1 + 4) % 4 = 3. The second
    // addition covers a stored value far below zero: -6 gives -3 after the first modulo and ends
    // as 1.
    e.set(context, ((e.get(context) + dir + n) % n + n) % n);
    RefreshRow(row);
}

void Vekt_FeatureLabUI::UpdateSliderLabel(Row& row, const Vekt_FeatureLabSlider& s, float value) {
    // Formats the text just when the number has changed, as this runs for each slider on show at
    // every tick.
    if (!row.valueLabel || value == row.labelValue) return;
    row.labelValue = value;
    std::string shown = text::number(value, s.format, text::Culture::English);
    if (!s.unit.empty()) shown += " " + s.unit;
    row.valueLabel->setText(shown);
}

void Vekt_FeatureLabUI::ShowToast(std::string message) {
    if (!toast) return;
    // A newer message replaces the current one. Two routines at once would both set the same
    // opacity, and the older would fade the newer text early.
    if (toastRoutine) toastRoutine.stop();
    toastRoutine = startRoutine(ToastRoutine(std::move(message)));
}

// Shows the message for 2.2 seconds and then fades it. Both run on real time, so the toast also
// goes away while the game is paused or slowed.
Routine Vekt_FeatureLabUI::ToastRoutine(std::string message) {
    toast->setText(message);
    const Ref<UiGroup> box = toast->transform()->parent()->get<UiGroup>();
    if (!box) co_return;
    box->setOpacity(1);
    const Wait shown = realSeconds(2.2f);
    co_await shown;
    const Wait frame = nextFrame();
    // The box is tested on every round because it may be destroyed between frames. Opacity falls
    // by 2 a second, so the fade takes half a second.
    while (box && box->opacity() > 0) {
        box->setOpacity(box->opacity() - 2 * Time::unscaledDelta());
        co_await frame;
    }
    // Drops the handle of the finished run, so that the next ShowToast has nothing to stop.
    toastRoutine = nullptr;
}
