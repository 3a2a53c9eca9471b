// A game programmer's module, from an empty folder to its first picture, the way the README's
// "Adding a game module" says: the folder (a copy of Templates/GameModule), its CMake line, the
// descriptor's entry, the build, the host. The project is a scratch copy of this one (its build
// files, configuration and descriptor; no engine sources), built against this build of the engine
// and plugin (-DTARNWICK_ENGINE_BUILD), so only the new module is compiled.
//
// And what the build says when a module breaks the rules every module is built with: the plugin's
// Dear ImGui configuration (no obsolete functions) and links that resolve every symbol.
#include "HostTestImage.h"
#include "HostTestProcess.h"
#include "ScratchDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
	namespace fs = std::filesystem;
	using HostTestProcess::Quote;
	using ::testing::HasSubstr;
	using ::testing::Not;

	// The template's badge texture, one colour.
	constexpr uint8_t BadgeR = 40;
	constexpr uint8_t BadgeG = 200;
	constexpr uint8_t BadgeB = 120;
	constexpr int BadgePixels = 32 * 32;

	using FCommandResult = HostTestProcess::FProcessResult;

	FCommandResult RunCommand(const std::string& Command)
	{
		// Compilers quote in ASCII in the C locale, as the expected messages do.
		return HostTestProcess::RunShellCommand("LC_ALL=C " + Command);
	}

	std::string ReadFile(const fs::path& File)
	{
		std::ifstream Stream(File);
		std::stringstream Text;
		Text << Stream.rdbuf();
		return Text.str();
	}

	void WriteFile(const fs::path& File, const std::string& Text)
	{
		fs::create_directories(File.parent_path());
		std::ofstream(File) << Text;
	}

	// A copy of this project without its modules' sources: what a game team's project folder holds
	// besides its own modules. The engine, the plugin and the game module come from this build.
	class FScratchProject
	{
	public:
		FScratchProject()
		{
			const fs::path Source = TARNWICK_SOURCE_DIR;
			fs::copy_file(Source / "CMakeLists.txt", Root() / "CMakeLists.txt");
			fs::copy(Source / "cmake", Root() / "cmake", fs::copy_options::recursive);
			fs::copy(Source / "Config", Root() / "Config", fs::copy_options::recursive);
			fs::copy_file(Source / "Tarnwick.uproject", Root() / "Tarnwick.uproject");
		}

		fs::path Root() const { return Scratch.Native(); }
		fs::path ModuleFolder(const std::string& Name) const { return Root() / "Source" / Name; }

		// The README's first two steps: the template copied to Source/<Name>/, and the module's name
		// in its CMake line.
		void AddModuleFromTemplate(const std::string& Name) const
		{
			fs::create_directories(ModuleFolder(Name).parent_path());
			fs::copy(fs::path(TARNWICK_SOURCE_DIR) / "Templates" / "GameModule", ModuleFolder(Name), fs::copy_options::recursive);
			const fs::path CMakeLists = ModuleFolder(Name) / "CMakeLists.txt";
			std::string Text = ReadFile(CMakeLists);
			const std::string Line = "tarnwick_module(GameModule ";
			const size_t At = Text.find(Line);
			ASSERT_NE(At, std::string::npos) << "the template's CMake line: " << Text;
			Text.replace(At, Line.size(), "tarnwick_module(" + Name + " ");
			WriteFile(CMakeLists, Text);
		}

		// The third step: the module's entry in the descriptor's "Modules" list.
		void ListModule(const std::string& Name) const
		{
			const fs::path Descriptor = Root() / "Tarnwick.uproject";
			std::string Text = ReadFile(Descriptor);
			const std::string List = "\"Modules\": [";
			const size_t At = Text.find(List);
			ASSERT_NE(At, std::string::npos) << Text;
			Text.insert(At + List.size(), "\n\t\t{ \"Name\": \"" + Name + "\", \"Type\": \"Runtime\", \"LoadingPhase\": \"Default\" },");
			WriteFile(Descriptor, Text);
		}

		// The build, against this build's engine and plugin.
		FCommandResult Configure() const
		{
			return RunCommand(Quote(TARNWICK_CMAKE_COMMAND) + " -S " + Quote(Root().string()) + " -B " + Quote(BuildFolder().string())
				+ " -G " + Quote(TARNWICK_CMAKE_GENERATOR) + " -DCMAKE_BUILD_TYPE=" + Quote(TARNWICK_CMAKE_BUILD_TYPE)
				+ " -DCMAKE_CXX_COMPILER=" + Quote(TARNWICK_CXX_COMPILER) + " -DCMAKE_C_COMPILER=" + Quote(TARNWICK_C_COMPILER)
				+ " -DTARNWICK_ENGINE_BUILD=" + Quote(TARNWICK_BUILD_DIR));
		}

		FCommandResult Build(const std::string& Target) const
		{
			return RunCommand(Quote(TARNWICK_CMAKE_COMMAND) + " --build " + Quote(BuildFolder().string()) + " --target " + Quote(Target));
		}

		fs::path BuildFolder() const { return Root() / "build"; }

	private:
		FScratchDirectory Scratch;
	};

	// The run that shows the module: the editor with two PIE instances, or the game in a game build.
	std::vector<std::string> ShowingRun()
	{
#if TARNWICK_HOST_WITH_EDITOR_ENGINE
		return { "Tarnwick.uproject", "-PIE=2", "-Screenshot=Shots" };
#else
		return { "Tarnwick.uproject", "-game", "-Screenshot=Shots" };
#endif
	}

	std::vector<std::string> ShownViewports()
	{
#if TARNWICK_HOST_WITH_EDITOR_ENGINE
		return { "PIEContext0", "PIEContext1" };
#else
		return { "Game" };
#endif
	}
}

TEST(GameModuleBuildTest, AModuleFromTheTemplateIsBuiltAloneAndDrawsInEveryContext)
{
	const std::string Name = "ScratchStats";
	FScratchProject Project;
	Project.AddModuleFromTemplate(Name);
	Project.ListModule(Name);

	// Listed but not built yet: the run ends and says what builds it.
	const HostTestProcess::FProcessResult Unbuilt = HostTestProcess::RunHost(ShowingRun(), Project.Root().string());
	EXPECT_EQ(Unbuilt.ExitCode, 1) << Unbuilt.Output;
	EXPECT_THAT(Unbuilt.Output, HasSubstr("no library libScratchStats.so in the module folders"));
	EXPECT_THAT(Unbuilt.Output, HasSubstr("Module ScratchStats is not built: its CMake target ScratchStats builds it (cmake --build "));

	const FCommandResult Configured = Project.Configure();
	ASSERT_EQ(Configured.ExitCode, 0) << Configured.Output;
	const FCommandResult Built = Project.Build(Name);
	ASSERT_EQ(Built.ExitCode, 0) << Built.Output;
	// Only the new module: the engine, the plugin and the game module are this build's.
	EXPECT_THAT(Built.Output, HasSubstr("Binaries/libScratchStats.so"));
	EXPECT_THAT(Built.Output, Not(HasSubstr("libImGui.so")));
	EXPECT_THAT(Built.Output, Not(HasSubstr("libTarnwick.so")));

	const HostTestProcess::FProcessResult Run = HostTestProcess::RunHost(ShowingRun(), Project.Root().string());
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	EXPECT_THAT(Run.Output, HasSubstr("Module ScratchStats loaded (project, Default)"));
	for (const std::string& Viewport : ShownViewports())
	{
		FHostTestImage Image;
		std::string Error;
		ASSERT_TRUE(FHostTestImage::LoadPng((Project.Root() / "Shots" / (Viewport + ".png")).string(), Image, Error)) << Error;
		// The template's window in this context, with the module's own texture in it.
		EXPECT_GE(Image.CountPixelsOfColor(BadgeR, BadgeG, BadgeB, 2), BadgePixels * 9 / 10) << Viewport;
	}
}

// Each case is a module of one function, built against the plugin as every module is.
struct FModuleBuildCase
{
	const char* Name;
	const char* Body;
	// Empty: the module builds. Otherwise the build fails, saying this.
	const char* Message;
};

const FModuleBuildCase ModuleBuildCases[] = {
	// What the cases below change: this one builds.
	{ "CurrentSlider", "float Value = 0.5f; ImGui::SliderFloat(\"Speed\", &Value, 0, 1, \"%.3f\", ImGuiSliderFlags_Logarithmic);", "" },
	// A float 'power' would quietly convert to the flags that replaced it.
	{ "ObsoletePowerArgument", "float Value = 0.5f; ImGui::SliderFloat(\"Speed\", &Value, 0, 1, \"%.3f\", 2.0f);",
		"use of deleted function 'bool ImGui::SliderFloat(const char*, float*, float, float, const char*, float)'" },
	// Only with the plugin's configuration is a removed function missing for the module too.
	{ "ObsoleteFunction", "ImGui::Text(\"%f\", ImGui::GetContentRegionAvailWidth());",
		"'GetContentRegionAvailWidth' is not a member of 'ImGui'" },
	// Declared in a public header but not exported by the plugin: the link says so.
	{ "UnexportedSymbol", "FImGuiTextureHandle Handle(FName(TEXT(\"Badge\")), nullptr); (void)Handle;",
		"undefined reference to `FImGuiTextureHandle::FImGuiTextureHandle(FName const&, void*)'" },
};

TEST(GameModuleBuildTest, AModuleIsBuiltWithThePluginsConfigurationAndEverySymbolResolved)
{
	FScratchProject Project;
	for (const FModuleBuildCase& Case : ModuleBuildCases)
	{
		const std::string Name = Case.Name;
		WriteFile(Project.ModuleFolder(Name) / "CMakeLists.txt",
			"tarnwick_module(" + Name + " ROOT \"${CMAKE_CURRENT_SOURCE_DIR}\" DEPS Core CoreUObject Engine ImGui)\n");
		WriteFile(Project.ModuleFolder(Name) / "Private" / (Name + ".cpp"),
			"#include \"ImGuiTextureHandle.h\"\n#include <imgui.h>\n\nvoid Draw" + Name + "()\n{\n\t" + Case.Body + "\n}\n");
		Project.ListModule(Name);
	}
	const FCommandResult Configured = Project.Configure();
	ASSERT_EQ(Configured.ExitCode, 0) << Configured.Output;

	for (const FModuleBuildCase& Case : ModuleBuildCases)
	{
		SCOPED_TRACE(Case.Name);
		const FCommandResult Built = Project.Build(Case.Name);
		if (*Case.Message == 0)
		{
			EXPECT_EQ(Built.ExitCode, 0) << Built.Output;
		}
		else
		{
			EXPECT_NE(Built.ExitCode, 0) << Built.Output;
			EXPECT_THAT(Built.Output, HasSubstr(Case.Message));
		}
	}
}
