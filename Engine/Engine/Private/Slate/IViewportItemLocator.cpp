#include "Slate/IViewportItemLocator.h"

namespace
{
	IViewportItemLocator* GRegisteredLocator = nullptr;
}

IViewportItemLocator* IViewportItemLocator::Get()
{
	return GRegisteredLocator;
}

void IViewportItemLocator::Register(IViewportItemLocator* Locator)
{
	GRegisteredLocator = Locator;
}

void IViewportItemLocator::Unregister(IViewportItemLocator* Locator)
{
	if (GRegisteredLocator == Locator)
	{
		GRegisteredLocator = nullptr;
	}
}
