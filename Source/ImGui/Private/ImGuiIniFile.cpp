#include "ImGuiIniFile.h"

#include "ImGuiInputHandler.h"

#include "HAL/PlatformMisc.h"
#include "Misc/FileHelper.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
	// Reads a table section's line as Dear ImGui's table settings reader does, field by field and
	// with the same patterns, so that exactly what it would take is checked.
	// What one table section says, gathered over its lines: Dear ImGui builds a table's settings
	// from all of them before it uses any.
	struct FTableSection
	{
		int ColumnsCount = 0;
		int32 HeaderLine = 0;
		// Any column's order makes the whole table reorderable: then every column has to have a
		// place of its own.
		bool bReorderable = false;
		bool bNamed[IMGUI_TABLE_MAX_COLUMNS] = {};
		int Order[IMGUI_TABLE_MAX_COLUMNS] = {};
	};

	FString FindTableLineProblem(const char* Line, FTableSection& Table)
	{
		const int ColumnsCount = Table.ColumnsCount;
		float Float = 0.0f;
		int ColumnIndex = 0, Consumed = 0, Number = 0;
		if (std::sscanf(Line, "RefScale=%f", &Float) == 1)
		{
			return std::isfinite(Float) && Float > 0.0f ? FString() : FString::Printf(TEXT("table scale %f"), Float);
		}
		if (std::sscanf(Line, "Column %d%n", &ColumnIndex, &Consumed) != 1 || ColumnIndex < 0 || ColumnIndex >= ColumnsCount)
		{
			// Dear ImGui skips it.
			return FString();
		}
		Line = ImStrSkipBlank(Line + Consumed);
		if (!Table.bNamed[ColumnIndex])
		{
			Table.bNamed[ColumnIndex] = true;
			Table.Order[ColumnIndex] = -1;
		}
		unsigned int UserID = 0;
		char Direction = 0;
		if (std::sscanf(Line, "UserID=0x%08X%n", &UserID, &Consumed) == 1)
		{
			Line = ImStrSkipBlank(Line + Consumed);
		}
		if (std::sscanf(Line, "Width=%d%n", &Number, &Consumed) == 1)
		{
			if (Number < 0)
			{
				return FString::Printf(TEXT("column %d with width %d"), ColumnIndex, Number);
			}
			Line = ImStrSkipBlank(Line + Consumed);
		}
		if (std::sscanf(Line, "Weight=%f%n", &Float, &Consumed) == 1)
		{
			if (!std::isfinite(Float) || Float <= 0.0f)
			{
				return FString::Printf(TEXT("column %d with weight %f"), ColumnIndex, Float);
			}
			Line = ImStrSkipBlank(Line + Consumed);
		}
		if (std::sscanf(Line, "Visible=%d%n", &Number, &Consumed) == 1)
		{
			Line = ImStrSkipBlank(Line + Consumed);
		}
		if (std::sscanf(Line, "Order=%d%n", &Number, &Consumed) == 1)
		{
			Table.bReorderable = true;
			Table.Order[ColumnIndex] = Number;
			Line = ImStrSkipBlank(Line + Consumed);
		}
		if (std::sscanf(Line, "Sort=%d%c%n", &Number, &Direction, &Consumed) == 2 && (Number < -1 || Number >= ColumnsCount))
		{
			return FString::Printf(TEXT("column %d sorted %d of %d columns"), ColumnIndex, Number, ColumnsCount);
		}
		return FString();
	}

	// Dear ImGui shifts a bit by every place of a reorderable table: each must be a column's. That
	// holds for every column of the count, named or not, since Dear ImGui writes them all back
	// (an unnamed one with place -1) and reads them again next time.
	FString FindTableSectionProblem(const FTableSection& Table)
	{
		for (int Column = 0; Table.bReorderable && Column < Table.ColumnsCount; ++Column)
		{
			const int Order = Table.bNamed[Column] ? Table.Order[Column] : -1;
			if (Order < 0 || Order >= Table.ColumnsCount)
			{
				return FString::Printf(TEXT("line %d: a table with column %d in place %d of %d columns"), Table.HeaderLine, Column,
					Order, Table.ColumnsCount);
			}
		}
		return FString();
	}
}

FString FImGuiIniFile::FindProblem(const ANSICHAR* Text, int32 Size)
{
	// The lines as Dear ImGui cuts them: at '\n' or '\r', each copied so it ends in a NUL.
	FTableSection Table;
	bool bInTable = false;
	int32 LineNumber = 0;
	for (int32 Start = 0; Start < Size;)
	{
		int32 End = Start;
		while (End < Size && Text[End] != '\n' && Text[End] != '\r')
		{
			++End;
		}
		const std::string Line(Text + Start, static_cast<size_t>(End - Start));
		// Lines are counted as people count them: "\r\n" ends one.
		LineNumber += Start == 0 || Text[Start - 1] != '\r' || Text[Start] != '\n' ? 1 : 0;
		Start = End + 1;
		if (Line.empty() || Line[0] == ';')
		{
			continue;
		}
		if (Line[0] == '[' && Line.back() == ']')
		{
			// "[Type][Name]". A header Dear ImGui cannot split it passes over, and the lines after it
			// still go to the section before.
			const size_t TypeEnd = Line.find(']', 1);
			const size_t NameStart = TypeEnd == std::string::npos || TypeEnd == Line.size() - 1 ? std::string::npos : Line.find('[', TypeEnd + 1);
			if (NameStart == std::string::npos)
			{
				continue;
			}
			if (bInTable)
			{
				const FString Problem = FindTableSectionProblem(Table);
				if (!Problem.IsEmpty())
				{
					return Problem;
				}
			}
			// The type as Dear ImGui finds its handler: by the hash of the text up to a NUL.
			const std::string Type = Line.substr(1, TypeEnd - 1);
			const std::string Name = Line.substr(NameStart + 1, Line.size() - NameStart - 2);
			unsigned int TableID = 0;
			int ColumnsCount = 0;
			bInTable = false;
			if (ImHashStr(Type.c_str()) == ImHashStr("Table") && std::sscanf(Name.c_str(), "0x%08X,%d", &TableID, &ColumnsCount) >= 2)
			{
				if (ColumnsCount < 1 || ColumnsCount > IMGUI_TABLE_MAX_COLUMNS)
				{
					return FString::Printf(TEXT("line %d: a table with %d columns (1 to %d)"), LineNumber, ColumnsCount,
						IMGUI_TABLE_MAX_COLUMNS);
				}
				Table = FTableSection();
				Table.ColumnsCount = ColumnsCount;
				Table.HeaderLine = LineNumber;
				bInTable = true;
			}
			continue;
		}
		if (bInTable)
		{
			const FString Problem = FindTableLineProblem(Line.c_str(), Table);
			if (!Problem.IsEmpty())
			{
				return FString::Printf(TEXT("line %d: %s"), LineNumber, *Problem);
			}
		}
	}
	return bInTable ? FindTableSectionProblem(Table) : FString();
}

bool FImGuiIniFile::LoadIntoCurrentContext(const ANSICHAR* Filename, FString& OutProblem)
{
	TArray<uint8> Bytes;
	const bool bRead = FFileHelper::LoadFileToArray(Bytes, UTF8_TO_TCHAR(Filename));
	const char* Text = reinterpret_cast<const char*>(Bytes.GetData());
	if (bRead && Bytes.Num() > 0)
	{
		OutProblem = FindProblem(Text, Bytes.Num());
		if (OutProblem.IsEmpty())
		{
			ImGui::LoadIniSettingsFromMemory(Text, static_cast<size_t>(Bytes.Num()));
			return true;
		}
	}
	// No layouts, but loaded all the same: Dear ImGui's first frame must not read the file itself.
	ImGui::LoadIniSettingsFromMemory("", 0);
	return OutProblem.IsEmpty();
}

// ---------------------------------------------------------------------------------------------
// Saving, and Dear ImGui's file functions

namespace
{
	// The files that failed to save since their last good save: each is reported once. This and the
	// list below are never destroyed: a context that is destroyed while the process exits (a host
	// ended by exit()) still saves its layout after the statics of this file would be gone.
	TArray<FString>& FailedSaves()
	{
		static TArray<FString>& Files = *new TArray<FString>();
		return Files;
	}

	// A file Dear ImGui opened for writing: a stream into memory until it is closed.
	struct FPendingSave
	{
		FILE* Stream = nullptr;
		char* Buffer = nullptr;
		size_t Size = 0;
		std::string Filename;
	};

	// Game thread only, as Dear ImGui is; rarely more than one at a time.
	TArray<FPendingSave*>& PendingSaves()
	{
		static TArray<FPendingSave*>& Saves = *new TArray<FPendingSave*>();
		return Saves;
	}
}

bool FImGuiIniFile::Save(const ANSICHAR* Filename, const uint8* Data, int64 Size)
{
	TArray<uint8> Bytes;
	Bytes.Append(Data, static_cast<int32>(Size));
	const FString File = UTF8_TO_TCHAR(Filename);
	if (!FFileHelper::SaveArrayToFile(Bytes, *File))
	{
		TCHAR Reason[256];
		FPlatformMisc::GetSystemErrorMessage(Reason, UE_ARRAY_COUNT(Reason), FPlatformMisc::GetLastError());
		if (!FailedSaves().Contains(File))
		{
			FailedSaves().Add(File);
			UE_LOG(LogImGuiInputHandler, Error, TEXT("ImGui layouts not saved to '%s': %s. The file keeps the layouts saved before."),
				*File, Reason);
		}
		return false;
	}
	if (FailedSaves().Remove(File) > 0)
	{
		UE_LOG(LogImGuiInputHandler, Warning, TEXT("ImGui layouts saved to '%s' again."), *File);
	}
	return true;
}

ImFileHandle ImFileOpen(const char* Filename, const char* Mode)
{
	if (!Filename || !Mode)
	{
		return nullptr;
	}
	if (Mode[0] != 'w')
	{
		return std::fopen(Filename, Mode);
	}
	FPendingSave* Save = new FPendingSave();
	Save->Filename = Filename;
	Save->Stream = ::open_memstream(&Save->Buffer, &Save->Size);
	if (!Save->Stream)
	{
		delete Save;
		return nullptr;
	}
	PendingSaves().Add(Save);
	return Save->Stream;
}

bool ImFileClose(ImFileHandle File)
{
	FPendingSave* Save = nullptr;
	for (FPendingSave* Pending : PendingSaves())
	{
		if (Pending->Stream == File)
		{
			Save = Pending;
		}
	}
	if (!Save)
	{
		return std::fclose(File) == 0;
	}
	PendingSaves().Remove(Save);
	// Closing the stream completes its buffer; a stream that could not take everything (out of
	// memory) saves nothing rather than a part.
	const bool bComplete = !std::ferror(File);
	bool bSaved = std::fclose(File) == 0 && bComplete;
	if (bSaved)
	{
		bSaved = FImGuiIniFile::Save(Save->Filename.c_str(), reinterpret_cast<const uint8*>(Save->Buffer), static_cast<int64>(Save->Size));
	}
	else
	{
		UE_LOG(LogImGuiInputHandler, Error, TEXT("ImGui layouts not saved to '%s': out of memory."), UTF8_TO_TCHAR(Save->Filename.c_str()));
	}
	std::free(Save->Buffer);
	delete Save;
	return bSaved;
}

unsigned long long ImFileGetSize(ImFileHandle File)
{
	long Offset = 0, Size = 0;
	return ((Offset = std::ftell(File)) != -1 && !std::fseek(File, 0, SEEK_END) && (Size = std::ftell(File)) != -1
		&& !std::fseek(File, Offset, SEEK_SET)) ? static_cast<unsigned long long>(Size) : static_cast<unsigned long long>(-1);
}

unsigned long long ImFileRead(void* Data, unsigned long long Size, unsigned long long Count, ImFileHandle File)
{
	return std::fread(Data, static_cast<size_t>(Size), static_cast<size_t>(Count), File);
}

unsigned long long ImFileWrite(const void* Data, unsigned long long Size, unsigned long long Count, ImFileHandle File)
{
	return std::fwrite(Data, static_cast<size_t>(Size), static_cast<size_t>(Count), File);
}
