// Arbitrary bytes as platform input to a running editor with one Play-In-Editor instance: each
// input decodes into a stream of events handed to FSlateApplication's platform entry points, as a
// platform would hand them (keys with any code, any UTF-16 unit as a character, mouse buttons
// past the known ones, positions and wheel deltas of any float, NaN and infinities among them,
// touches, gamepad values outside -1..1, window activation), mixed with the plugin's input mode and
// sharing switches and with frames. One engine runs for the whole fuzzing session.
//
// Beyond "no crash": in every frame, what Dear ImGui's IO holds in each context is something Dear
// ImGui can take (a positive frame time and display size, finite or "no mouse" positions, finite
// wheel deltas, button and key states within their arrays), seen from a function bound to the
// multi-context delegate as game code binds one.
#include "Editor/EditorEngine.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/IConsoleManager.h"
#include "HostInput.h"
#include "HostOptions.h"
#include "ImGuiDelegates.h"
#include "InputCoreTypes.h"
#include "Widgets/SWindow.h"

#include <imgui.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#ifndef TARNWICK_SOURCE_DIR
#error "TARNWICK_SOURCE_DIR names the repository root"
#endif

namespace
{
	void Require(bool bCondition)
	{
		if (!bCondition)
		{
			std::abort();
		}
	}

	// Reads the input front to back; past its end every read gives zeros.
	class FByteReader
	{
	public:
		FByteReader(const uint8_t* InData, size_t InSize) : Data(InData), Size(InSize) {}

		bool AtEnd() const { return Offset >= Size; }

		uint8_t Byte() { return Offset < Size ? Data[Offset++] : 0; }

		uint32_t Word()
		{
			uint32_t Value = 0;
			for (int Index = 0; Index < 4; ++Index)
			{
				Value |= uint32_t(Byte()) << (8 * Index);
			}
			return Value;
		}

		// Any bit pattern: NaN, infinities and huge values come as often as ordinary ones.
		float AnyFloat()
		{
			const uint32_t Bits = Word();
			float Value;
			std::memcpy(&Value, &Bits, sizeof(Value));
			return Value;
		}

		// Mostly a point inside the viewport, sometimes any float.
		float Coordinate(float Extent) { return Byte() < 200 ? float(Byte()) / 255.0f * Extent : AnyFloat(); }

	private:
		const uint8_t* Data;
		size_t Size;
		size_t Offset = 0;
	};

	const TCHAR* const Switches[] = { TEXT("ImGui.ToggleInput"), TEXT("ImGui.ToggleKeyboardNavigation"),
		TEXT("ImGui.ToggleGamepadNavigation"), TEXT("ImGui.ToggleKeyboardInputSharing"), TEXT("ImGui.ToggleGamepadInputSharing"),
		TEXT("ImGui.ToggleMouseInputSharing"), TEXT("ImGui.ToggleDemo") };

	const FKey GamepadKeys[] = { EKeys::Gamepad_LeftX, EKeys::Gamepad_LeftY, EKeys::Gamepad_RightX, EKeys::Gamepad_RightY,
		EKeys::Gamepad_LeftTriggerAxis, EKeys::Gamepad_FaceButton_Bottom, EKeys::Gamepad_FaceButton_Right,
		EKeys::Gamepad_DPad_Up, EKeys::Gamepad_LeftShoulder, EKeys::Gamepad_Special_Right };

	bool IsPosition(const ImVec2& Position)
	{
		return (std::isfinite(Position.x) && std::isfinite(Position.y)) || (Position.x == -FLT_MAX && Position.y == -FLT_MAX);
	}

	// What every context's IO holds while game code draws.
	void CheckImGuiInput()
	{
		const ImGuiIO& IO = ImGui::GetIO();
		Require(IO.DeltaTime > 0.0f && std::isfinite(IO.DeltaTime));
		Require(IO.DisplaySize.x > 0.0f && IO.DisplaySize.y > 0.0f && std::isfinite(IO.DisplaySize.x) && std::isfinite(IO.DisplaySize.y));
		Require(IsPosition(IO.MousePos));
		Require(std::isfinite(IO.MouseWheel) && std::isfinite(IO.MouseWheelH));
		for (const float Value : IO.NavInputs)
		{
			Require(std::isfinite(Value));
		}
		// Something for the fuzzer to reach: a window that takes text and a button.
		static char Text[32] = {};
		ImGui::Begin("Fuzz");
		ImGui::InputText("Text", Text, sizeof(Text));
		ImGui::Button("Press");
		ImGui::End();
	}

	// The engine, started once for the fuzzing session in a project folder of its own.
	class FFuzzEngine
	{
	public:
		FFuzzEngine()
		{
			std::string Template = (std::filesystem::temp_directory_path() / "TarnwickFuzzInput-XXXXXX").string();
			Require(::mkdtemp(Template.data()) != nullptr);
			const std::filesystem::path Root(Template);
			const std::filesystem::path Source(TARNWICK_SOURCE_DIR);
			std::filesystem::create_directories(Root / "Config");
			std::filesystem::copy_file(Source / "Tarnwick.uproject", Root / "Tarnwick.uproject");
			std::filesystem::copy_file(Source / "Config" / "DefaultEngine.ini", Root / "Config" / "DefaultEngine.ini");

			FHostOptions Options;
			FString Error;
			const TArray<FString> Line = { FString(UTF8_TO_TCHAR((Root / "Tarnwick.uproject").string().c_str())), TEXT("-PIE=1"),
				TEXT("-ResX=320"), TEXT("-ResY=240"), TEXT("-Frames=1000000000"), TEXT("-ExecCmds=ImGui.ToggleInput") };
			Require(FHostOptions::Parse(Line, Options, Error));
			Require(Loop.PreInit(Options) == 0 && Loop.Init() == 0);
			FImGuiDelegates::OnMultiContextDebug().AddStatic(&CheckImGuiInput);
			Loop.Tick();
		}

		void Run(FByteReader& Input)
		{
			const FHostViewport* Viewport = Loop.FindViewport(TEXT("PIEContext0"));
			if (!Viewport)
			{
				// An input pressed the key that stops Play-In-Editor, and the editor stopped it: start
				// the next session as the editor's play button does.
				FRequestPlaySessionParams Params;
				Params.NumInstances = 1;
				Params.WindowSize = FIntPoint(320, 240);
				GEditor->RequestPlaySession(Params);
				for (int32 Frame = 0; Frame < 3 && !Viewport; ++Frame)
				{
					Loop.Tick();
					Viewport = Loop.FindViewport(TEXT("PIEContext0"));
				}
			}
			Require(Viewport != nullptr);
			// The host collects its viewports anew every frame: what FindViewport gave is good
			// until the next tick only, and the window stays only as long as it is held.
			const FString ViewportName = Viewport->ContextName;
			const TSharedPtr<SWindow> Window = Viewport->Window;
			FSlateApplication& Slate = FSlateApplication::Get();
			const FVector2D Corner = FHostInput::ToScreen(*Viewport, FVector2D(0.0f, 0.0f));
			auto Point = [&Input, &Corner]() { return FVector2D(Corner.X + Input.Coordinate(320.0f), Corner.Y + Input.Coordinate(240.0f)); };
			// Buttons past Thumb02 and Invalid, as far as the enumeration's values go.
			auto Button = [&Input]() { return static_cast<EMouseButtons::Type>(Input.Byte() % 8); };

			int32 Frames = 0;
			while (!Input.AtEnd() && Frames < 64)
			{
				switch (Input.Byte() % 16)
				{
				case 0: Slate.OnKeyDown(int32(Input.Word()), Input.Word(), Input.Byte() & 1); break;
				case 1: Slate.OnKeyUp(int32(Input.Word()), Input.Word(), Input.Byte() & 1); break;
				case 2: Slate.OnKeyChar(TCHAR(Input.Byte() | (Input.Byte() << 8)), Input.Byte() & 1); break;
				case 3: Slate.SetCursorPos(Point()); Slate.OnMouseMove(); break;
				case 4: Slate.OnMouseDown(Window, Button(), Point()); break;
				case 5: Slate.OnMouseUp(Button(), Point()); break;
				case 6: Slate.OnMouseDoubleClick(Window, Button(), Point()); break;
				case 7: Slate.OnMouseWheel(Input.Byte() < 128 ? float(int8_t(Input.Byte())) : Input.AnyFloat(), Point()); break;
				case 8: Slate.OnTouchStarted(Window, Point(), Input.AnyFloat(), Input.Byte() % 12, 0); break;
				case 9: Slate.OnTouchMoved(Point(), Input.AnyFloat(), Input.Byte() % 12, 0); break;
				case 10: Slate.OnTouchEnded(Point(), Input.Byte() % 12, 0); break;
				case 11:
				{
					const FKey& Key = GamepadKeys[Input.Byte() % (sizeof(GamepadKeys) / sizeof(GamepadKeys[0]))];
					const int32 Controller = Input.Byte() % 4;
					const uint8_t How = Input.Byte() % 3;
					if (How == 0)
					{
						Slate.OnControllerAnalog(Key, Controller, Input.Byte() < 128 ? float(int8_t(Input.Byte())) / 64.0f : Input.AnyFloat());
					}
					else if (How == 1)
					{
						Slate.OnControllerButtonPressed(Key, Controller, Input.Byte() & 1);
					}
					else
					{
						Slate.OnControllerButtonReleased(Key, Controller, false);
					}
					break;
				}
				case 12:
				{
					static const EWindowActivation Activations[] = { EWindowActivation::Activate, EWindowActivation::ActivateByMouse,
						EWindowActivation::Deactivate };
					Slate.OnWindowActivationChanged(Window.ToSharedRef(), Activations[Input.Byte() % 3]);
					break;
				}
				case 13:
					if (Viewport)
					{
						FHostInput::FocusViewport(*Viewport);
					}
					break;
				case 14:
					IConsoleManager::Get().ProcessUserConsoleInput(Switches[Input.Byte() % (sizeof(Switches) / sizeof(Switches[0]))], *GLog,
						GWorld);
					break;
				default:
					Loop.Tick();
					Viewport = Loop.FindViewport(ViewportName);
					++Frames;
					break;
				}
			}
			Loop.Tick();
		}

	private:
		FEngineLoop Loop;
	};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	static FFuzzEngine Engine;
	FByteReader Input(Data, Size);
	Engine.Run(Input);
	return 0;
}
