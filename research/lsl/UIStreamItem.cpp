/*
 * Shows one stream with a button that switches it between attached and detached. Init must come
 * first, as it supplies the layer and the stream that a click acts on.
 */
#include "research/lsl/UIStreamItem.h"

#include "research/client/Base.h"
#include "research/lsl/LabStreamingLayer.h"

namespace wbn::TraceHavenSDK {

using namespace platform;

namespace {

const Color kAttachedRed(0.878f, 0.188f, 0.165f);  // #e0302a

}  // namespace

void UIStreamItem::Awake() {
    CheckLinked(m_text && m_button && m_buttonText, "The text, button and button text must be linked.");
}

void UIStreamItem::Init(LabStreamingLayer* streams, const StreamInfo& info, bool attached) {
    m_streams = streams;
    m_streamInfo = info;
    m_attached = attached;
    // A stream "Pad" of type "Gaze" with source id "id7" reads "Pad [Gaze, id7]".
    if (m_text) m_text->text = Format("{0} [{1}, {2}]", {info.name, info.type, info.sourceId});
    UpdateDisplay();
}

void UIStreamItem::UpdateDisplay() {
    if (m_buttonForeground) m_buttonForeground->color = m_attached ? kAttachedRed : Color::white();
    if (m_buttonText) m_buttonText->text = m_attached ? "DETACH" : "ATTACH";
}

void UIStreamItem::OnButtonClick() {
    LabStreamingLayer* streams = m_streams.get();
    if (!streams) return;
    if (m_attached) {
        streams->DestroyInlet(m_streamInfo);
        // Correct also when the stream was lost in the meantime, because DestroyInlet ignores a
        // stream that has no inlet.
        m_attached = false;
    } else {
        // A stream that cannot be opened stays detached.
        m_attached = streams->CreateInlet(m_streamInfo) != nullptr;
    }
    // Runs after both branches, so the label follows the actual result and not the click.
    UpdateDisplay();
}

}  // namespace wbn::TraceHavenSDK
