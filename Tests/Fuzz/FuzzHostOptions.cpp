// Arbitrary arguments (separated by NUL bytes) as the host's command line: each line is taken or
// refused with a message; what is taken fits the renderer, and the engine reads the resolution the
// host parsed from the command line the host hands it.
#include "HostOptions.h"

#include "Containers/StringConv.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
	void Require(bool bCondition)
	{
		if (!bCondition)
		{
			std::abort();
		}
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	TArray<FString> Args;
	const char* Text = reinterpret_cast<const char*>(Data);
	for (size_t Start = 0; Start <= Size && Args.Num() < 64;)
	{
		const void* Nul = std::memchr(Text + Start, 0, Size - Start);
		const size_t End = Nul ? static_cast<size_t>(static_cast<const char*>(Nul) - Text) : Size;
		Args.Add(FString(StringConv::UTF8ToTCHAR(Text + Start, static_cast<int32>(End - Start))));
		Start = End + 1;
	}
	FHostOptions Options;
	FString Error;
	if (!FHostOptions::Parse(Args, Options, Error))
	{
		Require(!Error.IsEmpty());
		return 0;
	}
	Require(Options.Resolution.X >= 1 && Options.Resolution.X <= FHostOptions::MaxViewportSize);
	Require(Options.Resolution.Y >= 1 && Options.Resolution.Y <= FHostOptions::MaxViewportSize);
	Require(Options.NumPIEInstances >= 0 && Options.NumPIEInstances <= FHostOptions::MaxPIEInstances);
	Require(int64(FMath::Max(Options.NumPIEInstances, 1)) * Options.Resolution.X * Options.Resolution.Y <= FHostOptions::MaxTotalViewportPixels);
	Require(!Options.FixedDeltaTime.IsSet() || (Options.FixedDeltaTime.GetValue() > 0.0f && Options.FixedDeltaTime.GetValue() <= 10.0f));
	Require(Options.GetFrameLimit() >= 0);

	FCommandLine::Set(*Options.ToCommandLine());
	Require(!Options.Desktop.IsSet() || (Options.Desktop.GetValue().X >= 1 && Options.Desktop.GetValue().Y >= 1));
	// As the game engine reads its window's size.
	FIntPoint EngineResolution(0, 0);
	FParse::Value(FCommandLine::Get(), TEXT("ResX="), EngineResolution.X);
	FParse::Value(FCommandLine::Get(), TEXT("ResY="), EngineResolution.Y);
	Require(EngineResolution == Options.Resolution);
	return 0;
}
