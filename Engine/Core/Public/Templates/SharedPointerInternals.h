// Pieces behind the shared pointers: the thread-safety mode tag, the proxy that MakeShareable
// returns and the pointer hash.
#pragma once

#include "CoreTypes.h"

#include <utility>

// How a shared pointer counts its references. Reference counts here are always atomic, so the
// modes only keep the types apart the way engine code spells them.
enum class ESPMode
{
	NotThreadSafe = 0,
	Fast = NotThreadSafe,
	ThreadSafe = 1
};

namespace SharedPointerInternals
{
	// What MakeShareable returns: a raw pointer (and maybe a deleter) on its way into a
	// TSharedPtr or TSharedRef, which take ownership when they are built from it.
	template <class ObjectType>
	struct FRawPtrProxy
	{
		ObjectType* Object;

		explicit FRawPtrProxy(ObjectType* InObject) : Object(InObject) {}
	};

	template <class ObjectType, class DeleterType>
	struct FRawPtrProxyWithDeleter
	{
		ObjectType* Object;
		DeleterType Deleter;

		FRawPtrProxyWithDeleter(ObjectType* InObject, DeleterType&& InDeleter)
			: Object(InObject), Deleter(std::move(InDeleter))
		{
		}
	};

	// Pointers to objects are aligned, so the low bits carry nothing; fold the high half in so
	// 64-bit addresses spread over 32 bits.
	inline uint32 HashPointer(const void* Pointer)
	{
		const UPTRINT Value = reinterpret_cast<UPTRINT>(Pointer) >> 4;
		return static_cast<uint32>(Value) ^ static_cast<uint32>(static_cast<uint64>(Value) >> 32);
	}

	// Passkey that lets the pointer classes reach each other's storage.
	struct FAccess;
}
