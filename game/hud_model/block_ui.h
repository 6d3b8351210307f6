#pragma once
// A full-screen blocker with a line of text, shown while the interface must wait.

#include <string>

#include "platform/core/object.h"
#include "platform/scene/script.h"
#include "platform/ui/text.h"

namespace Sources {

class BlockUI : public platform::Script {
public:
    platform::Ref<platform::Text> m_text;

    void SetText(const std::string& text);

protected:
    void OnDestroy() override;
};

}  // namespace Sources
