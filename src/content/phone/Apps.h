#pragma once

#include "game/phone/shell/AppDoCelular.h"

namespace engine {
class UiRect;
} // namespace engine

namespace content::phone {

using AppRef = Ref<KelsaCelular::AppDoCelular>;

// Each fills an app's empty screen, and returns the app that it added there.

AppRef storeApp(UiRect& screen);
AppRef mapApp(UiRect& screen);
AppRef bankApp(UiRect& screen);
AppRef messagesApp(UiRect& screen);
AppRef dialApp(UiRect& screen);
AppRef cameraApp(UiRect& screen);
AppRef profileApp(UiRect& screen);
AppRef settingsApp(UiRect& screen);

AppRef deliveryApp(UiRect& screen);
AppRef parcelsApp(UiRect& screen);
AppRef freightApp(UiRect& screen);
AppRef electricianApp(UiRect& screen);

} // namespace content::phone
