// A tiny object system for the delegate tests: objects register while they live and
// TWeakObjectPtr (which Core only declares) forgets them once they are destroyed. A serial number
// per object keeps a new object at a reused address from reviving an old weak pointer.
#pragma once

#include "Delegates/DelegateInstancesImpl.h"

#include <cstdint>
#include <unordered_map>

class UStandInObject
{
public:
	UStandInObject() : Serial(++LastSerial) { Live()[this] = Serial; }
	UStandInObject(const UStandInObject&) = delete;
	UStandInObject& operator=(const UStandInObject&) = delete;
	virtual ~UStandInObject() { Live().erase(this); }

	static bool IsAlive(const UStandInObject* Object, uint64_t Serial)
	{
		const auto Found = Live().find(Object);
		return Found != Live().end() && Found->second == Serial;
	}

	uint64_t GetSerial() const { return Serial; }

private:
	static std::unordered_map<const UStandInObject*, uint64_t>& Live()
	{
		static std::unordered_map<const UStandInObject*, uint64_t> Objects;
		return Objects;
	}

	static inline uint64_t LastSerial = 0;
	uint64_t Serial;
};

template <class T>
class TWeakObjectPtr
{
public:
	TWeakObjectPtr() = default;
	TWeakObjectPtr(T* InObject) : Object(InObject), Serial(InObject ? InObject->GetSerial() : 0) {}

	T* Get() const { return Object && UStandInObject::IsAlive(Object, Serial) ? Object : nullptr; }

private:
	T* Object = nullptr;
	uint64_t Serial = 0;
};
