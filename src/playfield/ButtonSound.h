#pragma once
#include <string>

#include "platform/core/Component.h"

// The sound a button makes when it is pressed: a click unless the scene data gives it another
// clip of the sound board (a purchase, a frame choice, a page of the gallery).
class ButtonSound : public platform::Component {
public:
    std::string clip = "click";

protected:
    void awake() override;

private:
    void pressed();
};
