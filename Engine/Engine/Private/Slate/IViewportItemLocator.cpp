/*
 * Holds one registered item locator and remembers whether items are wanted, so the wish reaches a
 * locator registered later.
 */
#include "Slate/IViewportItemLocator.h"

namespace
{
	IViewportItemLocator* GRegisteredLocator = nullptr;
	bool GItemsWanted = false;
}

IViewportItemLocator* IViewportItemLocator::Get()
{
	return GRegisteredLocator;
}

void IViewportItemLocator::SetItemsWanted(bool bWanted)
{
	GItemsWanted = bWanted;
	if (GRegisteredLocator)
	{
		GRegisteredLocator->SetGatherItems(bWanted);
	}
}

void IViewportItemLocator::Register(IViewportItemLocator* Locator)
{
	GRegisteredLocator = Locator;
	if (Locator)
	{
		Locator->SetGatherItems(GItemsWanted);
	}
}

void IViewportItemLocator::Unregister(IViewportItemLocator* Locator)
{
	// A locator that was already replaced must not clear its successor.
	if (GRegisteredLocator == Locator)
	{
		GRegisteredLocator = nullptr;
	}
}
