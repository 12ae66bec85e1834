#pragma once

#include "engine/Prelude.h"

namespace engine {
class Label;
class Picture;
} // namespace engine

namespace ad_service {

/// A card over the whole game, with a row of buttons that each close it. Enter presses the last one added.
class AdScreen : public Behaviour {
public:
    static Ref<AdScreen> open(std::string_view title, std::string_view message);

    void addButton(std::string name, std::string_view text, std::function<void()> chosen);
    /// Shows the seconds left, and calls finished if the screen is still open by then.
    void countDown(float seconds, std::function<void()> finished);

    void onUpdate();

private:
    void close(std::function<void()> chosen);
    void updateCountdown();

    Ref<Picture> m_card;
    Ref<Label> m_status;
    std::vector<Ref<Picture>> m_buttons;
    Transient<std::function<void()>> m_defaultChoice;
    Transient<std::function<void()>> m_countdownFinished;
    double m_countdownEnd = 0;
};

} // namespace ad_service
