// The SlateRenderer module: FSlateSDLRenderer, made by whoever hosts the Slate application.
#include "Modules/ModuleManager.h"
#include "SlateRendererLog.h"

DEFINE_LOG_CATEGORY(LogSlateRenderer);

IMPLEMENT_MODULE(FDefaultModuleImpl, SlateRenderer)
