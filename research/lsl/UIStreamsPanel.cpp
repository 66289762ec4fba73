/*
 * Rebuilds the list of streams from the layer's current state each time it is filled, instead of
 * patching single rows. Show and the refresh button lead to FillList, which clears the old items,
 * adds new ones through AddItem and then settles the empty text and the height. Clicks on an item
 * go to the layer directly, without passing through the panel.
 */
#include "research/lsl/UIStreamsPanel.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "research/lsl/LabStreamingLayer.h"
#include "research/lsl/UIStreamItem.h"

namespace wbn::TraceHavenSDK {

using namespace platform;

void UIStreamsPanel::Awake() {
    CheckLinked(m_refreshButton && m_streamsList, "The refresh button and the streams list must be linked.");
}

LabStreamingLayer* UIStreamsPanel::Streams() const {
    // A linked layer comes first, then the single instance; the result can be null, so callers
    // check it.
    if (LabStreamingLayer* s = streams.get()) return s;
    return LabStreamingLayer::HasInstance() ? LabStreamingLayer::Instance() : nullptr;
}

Toggle* UIStreamsPanel::HighFrequencyToggle() const {
    Transform* t = transform()->Find("Toggle");
    return t ? t->gameObject()->GetComponent<Toggle>() : nullptr;
}

void UIStreamsPanel::Show() {
    InternalShow();
    LabStreamingLayer* s = Streams();
    // Set without notifying, since showing the stored setting must not count as the player
    // changing it.
    if (Toggle* toggle = HighFrequencyToggle(); toggle && s) toggle->SetIsOnWithoutNotify(s->HighFrequencyUpdates());
    FillList();
}

void UIStreamsPanel::OnHighFrequencyToggle(bool on) {
    if (LabStreamingLayer* s = Streams()) s->SetHighFrequencyUpdates(on);
}

std::vector<UIStreamItem*> UIStreamsPanel::Items() const {
    std::vector<UIStreamItem*> items;
    if (!m_streamsList) return items;
    for (Transform* child : m_streamsList->transform()->children()) {
        GameObject* go = child->gameObject();
        // Destroyed items remain children until the frame ends. Skipping them keeps a list that
        // was just refilled from counting its old rows.
        if (go->IsDestroying()) continue;
        if (auto* item = go->GetComponent<UIStreamItem>()) items.push_back(item);
    }
    return items;
}

void UIStreamsPanel::FillList() {
    if (!m_streamsList) return;
    const auto& children = m_streamsList->transform()->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject* go = (*it)->gameObject();
        if (go->IsDestroying()) continue;
        go->SetActive(false);  // out of the list's layout at once; gone at the frame's end
        Destroy(go);
    }
    if (LabStreamingLayer* s = Streams()) {
        for (auto& inlet : s->Inlets()) AddItem(inlet->Info(), true);
        // The resolver may also report streams that are already attached; those have their row
        // from the loop above and are left out here.
        if (s->InSession())
            for (const StreamInfo& info : s->GetStreamList())
                if (!s->FindInletByStreamInfo(info)) AddItem(info, false);
    }
    if (m_emptyText) {
        // Without the library no device will ever be found: say so, as the log does, rather than ask about it.
        LabStreamingLayer* s = Streams();
        m_emptyText->text = s && !s->LibraryAvailable() ? kNoLibrary : kNoStreamsYet;
        // Has to follow the filling: Items() then finds the new rows only, and the text shows when
        // there are none.
        m_emptyText->gameObject()->SetActive(Items().empty());
    }
    // A list laid out in rows grows with them, so that a scroll view holding it reaches the last.
    auto* layout = m_streamsList->GetComponent<VerticalLayoutGroup>();
    auto* rect = m_streamsList->GetComponent<RectTransform>();
    // The height is taken after the old rows were switched off and the new ones added, so it fits
    // the present content.
    if (layout && rect) rect->sizeDelta.y = layout->preferredHeight();
}

void UIStreamsPanel::AddItem(const StreamInfo& info, bool attached) {
    GameObject* go = Instantiate(m_streamItemPrefab, m_streamsList->transform());
    if (!go) {
        LogErrorF("No stream item template \"{0}\"", m_streamItemPrefab);
        return;
    }
    auto* item = go->GetComponent<UIStreamItem>();
    // Filled in before the item is switched on, so it appears with its text and button state in
    // place.
    if (item) item->Init(Streams(), info, attached);
    go->SetActive(true);
}

}  // namespace wbn::TraceHavenSDK
