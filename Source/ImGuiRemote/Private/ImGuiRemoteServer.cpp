/*
 * Streams ImGui draw data to viewers over WebSocket and collects their input. PublishFrames copies
 * a frame into a snapshot, the encoder thread turns the newest snapshot into a shared encoded set,
 * and one sender thread per viewer sends what differs from what that viewer last received. Input
 * comes the other way: HandleMessage limits, decodes and queues it for TakeInput, dropping it
 * unless the connection controls the context. Four mutexes guard the hand-overs; RunSender takes
 * ViewersMutex while holding SetMutex, so no code may take these two in the opposite order.
 */
#include "ImGuiRemoteServer.h"

#include "ImGuiRemoteLog.h"
#include "ImGuiRemotePage.h"
#include "ImGuiRemoteToken.h"

#include "PixelFormat.h"
#include "TextureResource.h"

#include <chrono>
#include <cstring>

using namespace ImGuiRemoteProtocol;

// One frame's draw data, copied so that the encoder can read it after ImGui has moved on. Three of
// these rotate between the publishing side, the pending place and the encoder by swapping
// pointers. The vectors only grow and the counts beside them say how much is in use, which keeps
// the buffers of a frame with fewer windows for later ones.
struct FImGuiRemoteServer::FSnapshot
{
	struct FList
	{
		ImVector<ImDrawCmd> Commands;
		ImVector<ImDrawIdx> Indices;
		ImVector<ImDrawVert> Vertices;
	};
	struct FContext
	{
		int32 Index = 0;
		FString Name;
		FVector2D Size = FVector2D::ZeroVector;
		std::vector<FList> Lists;
		// Entries of Lists from here on are leftovers of an earlier frame and must not be read.
		int32 ListCount = 0;
	};
	std::vector<FContext> Contexts;
	int32 ContextCount = 0;

};

// One frame encoded once for all viewers. It is no longer changed once it is the latest set, since
// several senders may read it at the same time; the encoder refills it when nobody else holds it.
struct FImGuiRemoteServer::FEncodedSet
{
	struct FList
	{
		// Hash of Bytes, by which a sender tells whether its viewer already has this list.
		uint64 Hash = 0;
		std::vector<uint8> Bytes;
	};
	struct FContext
	{
		int32 Index = 0;
		float Width = 0.0f;
		float Height = 0.0f;
		std::vector<FList> Lists;
	};
	std::vector<FContext> Contexts;
	// The context-list message, with a hash to see whether it changed.
	std::vector<uint8> ContextList;
	uint64 ContextListHash = 0;
	// Shared with the other sets rather than copied. The number beside it tells a sender whether
	// its viewer has this version, without comparing pixels.
	std::shared_ptr<const std::vector<uint8>> Atlas;
	uint64 AtlasNumber = 0;
	std::shared_ptr<const FTextureTable> Textures;
	uint64 TexturesNumber = 0;
	// Uncompressed size of the lists and the context list; the atlas and textures are not counted.
	int64 Bytes = 0;
};

// A connection and the record of what it has received. Once the sender runs, the set numbers,
// hashes, list copies and the two buffers belong to that thread and need no lock. The
// message-limit fields belong to HandleMessage instead.
struct FImGuiRemoteServer::FViewer
{
	FWebSocketConnectionId Connection = 0;
	std::string PeerAddress;
	uint64 SetNumber = 0;
	// What this viewer last received.
	uint64 ContextListHash = 0;
	uint64 AtlasNumber = 0;
	uint64 TexturesNumber = 0;
	// Texture id to the number of the message this viewer has for it.
	std::map<uint32, uint64> TextureNumbers;
	// Hashes by context index, then by the list's place in the frame. They go with ListBytes: both
	// are updated after a successful send and dropped together after a failed one.
	std::map<int32, std::vector<uint64>> ListHashes;
	// The bytes of each list as this viewer last received them, to send the next as a change of.
	std::map<int32, std::vector<std::vector<uint8>>> ListBytes;
	// The per-second message limit.
	std::chrono::steady_clock::time_point WindowStart;
	int32 MessagesInWindow = 0;
	bool bRateLogged = false;
	std::vector<uint8> Raw;
	std::vector<uint8> Compressed;
};

namespace
{
	// For 20 bytes this takes two words and four single bytes. The result differs from byte-wise
	// FNV-1a, so compare it only with hashes made by this function.
	uint64 HashBytes(const uint8* Data, size_t Bytes, uint64 Hash = 14695981039346656037ull)
	{
		// FNV-1a, eight bytes at a time where it can.
		size_t Index = 0;
		for (; Index + 8 <= Bytes; Index += 8)
		{
			uint64 Word;
			std::memcpy(&Word, Data + Index, 8);
			Hash = (Hash ^ Word) * 1099511628211ull;
		}
		for (; Index < Bytes; ++Index)
		{
			Hash = (Hash ^ Data[Index]) * 1099511628211ull;
		}
		return Hash;
	}

	// Copies raw memory, so T must be trivially copyable.
	template<typename T>
	void CopyInto(ImVector<T>& Out, const ImVector<T>& In)
	{
		// ImVector keeps its capacity when resized down, so a warm frame copies without allocating.
		Out.resize(In.Size);
		if (In.Size > 0)
		{
			std::memcpy(Out.Data, In.Data, sizeof(T) * In.Size);
		}
	}
}

// All three snapshots exist from the start, so the pointer swaps never have to deal with a null
// one.
FImGuiRemoteServer::FImGuiRemoteServer(const FImGuiRemoteLimits& InLimits)
	: Limits(InLimits)
	, GameSnapshot(std::make_unique<FSnapshot>())
	, PendingSnapshot(std::make_unique<FSnapshot>())
	, EncoderSnapshot(std::make_unique<FSnapshot>())
{
}

FImGuiRemoteServer::~FImGuiRemoteServer()
{
	// The encoder and the senders work on this object's members, so Stop comes before those are
	// destroyed.
	Stop();
}

// The token and all handlers are set before the server listens, as a connection may arrive at
// once. The encoder starts only after listening succeeded: a failed Start leaves no thread behind,
// which matters because Stop returns early when the server is not running.
bool FImGuiRemoteServer::Start(const FString& BindAddress, int32 Port, const std::string& InToken, FString& OutError)
{
	Token = InToken;
	bStopping = false;
	Server.AddPage("/", "text/html; charset=utf-8", ImGuiRemotePage::GetHtml());
	Server.SetMaxMessageBytes(MaxInputMessageBytes);
	Server.SetAuthorize([this](const FWebSocketRequest& Request) { return HandleAuthorize(Request); });
	FWebSocketHandlers Handlers;
	Handlers.OnOpen = [this](FWebSocketConnectionId Connection, const FWebSocketRequest& Request) { HandleOpen(Connection, Request); };
	Handlers.OnMessage = [this](FWebSocketConnectionId Connection, const uint8* Data, int64 Bytes, bool bBinary) {
		return HandleMessage(Connection, Data, Bytes);
	};
	Handlers.OnClose = [this](FWebSocketConnectionId Connection) { HandleClose(Connection); };
	Server.SetWebSocketEndpoint("/ws", MoveTemp(Handlers));
	if (!Server.Start(BindAddress, Port, OutError))
	{
		return false;
	}
	EncoderThread = std::thread([this] { RunEncoder(); });
	return true;
}

void FImGuiRemoteServer::Stop()
{
	if (!Server.IsRunning())
	{
		return;
	}
	bStopping = true;
	SnapshotReady.notify_all();
	SetReady.notify_all();
	if (EncoderThread.joinable())
	{
		EncoderThread.join();
	}
	// Stopping the server closes every connection; each sender ends when its viewer is gone.
	Server.Stop();
	{
		std::lock_guard<std::mutex> Lock(ViewersMutex);
		Viewers.clear();
	}
	// Detached senders see their viewer gone within one wait (a quarter of a second); one caught in
	// a write to a viewer that stopped reading gets the write's failure once the socket is closed.
	for (int32 Wait = 0; LiveSenders.load() > 0 && Wait < 2000; ++Wait)
	{
		SetReady.notify_all();
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	if (LiveSenders.load() > 0)
	{
		UE_LOG(LogImGuiRemote, Error, TEXT("Remote view: %d senders still run ten seconds after the server stopped."), LiveSenders.load());
	}
	std::lock_guard<std::mutex> Lock(ViewersMutex);
	Viewers.clear();
	Controllers.clear();
	LatestSet.reset();
	// Has to go together with Textures. If the states stayed, an unchanged texture would look
	// already published after a restart and would be missing from the new table.
	TextureStates.clear();
	Textures.reset();
}

// Fills the snapshot that this side owns, then swaps it into the pending place. If the encoder has
// not taken the previous one, that frame comes back here and is overwritten later, so a slow
// encoder skips frames instead of holding up the caller.
void FImGuiRemoteServer::PublishFrames(const TArray<FImGuiContextFrame>& Frames, const ImFontAtlas* FontAtlas,
	const TArray<FImGuiRemoteTexture>& InTextures)
{
	// Done before the snapshot is handed over, so the encoder never pairs a frame with textures
	// older than that frame.
	PublishTextures(InTextures);

	FSnapshot& Snapshot = *GameSnapshot;
	if (Snapshot.Contexts.size() < static_cast<size_t>(Frames.Num()))
	{
		Snapshot.Contexts.resize(Frames.Num());
	}
	Snapshot.ContextCount = Frames.Num();
	for (int32 ContextIndex = 0; ContextIndex < Frames.Num(); ++ContextIndex)
	{
		const FImGuiContextFrame& Frame = Frames[ContextIndex];
		FSnapshot::FContext& Context = Snapshot.Contexts[ContextIndex];
		Context.Index = Frame.ContextIndex;
		// Names rarely change: compared as they are, copied only when they do.
		if (Frame.Name && Context.Name != *Frame.Name)
		{
			Context.Name = *Frame.Name;
		}
		Context.Size = Frame.DisplaySize;
		if (Context.Lists.size() < static_cast<size_t>(Frame.DrawLists.Num()))
		{
			Context.Lists.resize(Frame.DrawLists.Num());
		}
		// The vector may be longer than this after a frame with more lists.
		Context.ListCount = Frame.DrawLists.Num();
		for (int32 ListIndex = 0; ListIndex < Frame.DrawLists.Num(); ++ListIndex)
		{
			const FImGuiDrawListView& View = Frame.DrawLists[ListIndex];
			CopyInto(Context.Lists[ListIndex].Commands, *View.Commands);
			CopyInto(Context.Lists[ListIndex].Indices, *View.Indices);
			CopyInto(Context.Lists[ListIndex].Vertices, *View.Vertices);
		}
	}

	// The atlas changes rarely (a DPI change rebuilds it, at another address): its message is made
	// only then, here, and shared by every encoded set from then on.
	if (FontAtlas && FontAtlas->TexPixelsRGBA32
		&& (FontAtlas->TexPixelsRGBA32 != AtlasPixels || FontAtlas->TexWidth != AtlasWidth || FontAtlas->TexHeight != AtlasHeight
			|| FontAtlas->TexID != AtlasTextureId))
	{
		AtlasPixels = FontAtlas->TexPixelsRGBA32;
		AtlasWidth = FontAtlas->TexWidth;
		AtlasHeight = FontAtlas->TexHeight;
		AtlasTextureId = FontAtlas->TexID;
		auto Message = std::make_shared<std::vector<uint8>>();
		PutU8(*Message, Texture);
		PutU32(*Message, static_cast<uint32>(reinterpret_cast<uintptr_t>(FontAtlas->TexID)));
		PutU32(*Message, static_cast<uint32>(AtlasWidth));
		PutU32(*Message, static_cast<uint32>(AtlasHeight));
		PutBytes(*Message, AtlasPixels, static_cast<size_t>(AtlasWidth) * AtlasHeight * 4);
		// Locked only now, after the pixels have been copied, so the encoder does not wait for
		// that. The message and its number change under one lock, as the encoder reads them as a
		// pair.
		std::lock_guard<std::mutex> Lock(SnapshotMutex);
		AtlasMessage = std::move(Message);
		++AtlasNumber;
	}

	{
		std::lock_guard<std::mutex> Lock(SnapshotMutex);
		std::swap(GameSnapshot, PendingSnapshot);
		bSnapshotPending = true;
	}
	SnapshotReady.notify_one();
}

// Works from the difference to the last call: new or changed textures get a message, and ids that
// are no longer listed are removed. The new table, if one was needed, replaces the old at the end.
void FImGuiRemoteServer::PublishTextures(const TArray<FImGuiRemoteTexture>& InTextures)
{
	// A warm frame with no texture changed only compares: the messages, and a new table, are made
	// when a resource or its revision differs from what the last frame saw.
	++PublishNumber;
	std::shared_ptr<FTextureTable> NewTable;
	// Copies the table on the first change. The published one may be in use by the encoder and
	// senders, so it is never edited in place; copying it is cheap because the pixel messages are
	// shared.
	auto EditTable = [&]() -> FTextureTable& {
		if (!NewTable)
		{
			NewTable = Textures ? std::make_shared<FTextureTable>(*Textures) : std::make_shared<FTextureTable>();
		}
		return *NewTable;
	};
	for (const FImGuiRemoteTexture& Registered : InTextures)
	{
		// Skipped before it is marked as seen, so a texture that has lost its resource is removed
		// below like one that is gone.
		if (!Registered.Resource)
		{
			continue;
		}
		const uint32 Id = static_cast<uint32>(reinterpret_cast<uintptr_t>(Registered.TextureId));
		const uint64 Revision = Registered.Resource->GetRevision();
		// Creates an empty state for an id not met before; its null Resource marks the first sight
		// below.
		FTextureState& State = TextureStates[Id];
		State.SeenInPublish = PublishNumber;
		if (State.Resource == Registered.Resource && State.Revision == Revision)
		{
			continue;
		}
		const bool bFirstSight = State.Resource == nullptr;
		// Recorded before the format is tested, so an unsupported texture is not examined again
		// until its resource or revision changes.
		State.Resource = Registered.Resource;
		State.Revision = Revision;
		const uint32 Width = Registered.Resource->GetSizeX();
		const uint32 Height = Registered.Resource->GetSizeY();
		const EPixelFormat Format = Registered.Resource->GetFormat();
		if (Format != PF_B8G8R8A8 && Format != PF_G8)
		{
			if (bFirstSight)
			{
				UE_LOG(LogImGuiRemote, Warning, TEXT("Remote view: texture %u has pixel format %d, which the page cannot show; it draws with the fallback there."),
					Id, static_cast<int32>(Format));
			}
			continue;
		}
		auto Message = std::make_shared<std::vector<uint8>>();
		// 13 is the header: one type byte and three 4-byte numbers. A 64 by 64 texture reserves 13
		// + 16384 = 16397 bytes.
		Message->reserve(13 + static_cast<size_t>(Width) * Height * 4);
		PutU8(*Message, Texture);
		PutU32(*Message, Id);
		PutU32(*Message, Width);
		PutU32(*Message, Height);
		// The page takes RGBA rows; the resource holds B8G8R8A8 (or G8) rows.
		Registered.Resource->ReadPixels([&](const uint8* Pixels, uint32 Pitch) {
			for (uint32 Row = 0; Row < Height; ++Row)
			{
				// Rows are stepped by Pitch, not by Width, since a row may be longer than its
				// pixels.
				const uint8* Source = Pixels + static_cast<size_t>(Row) * Pitch;
				for (uint32 Column = 0; Column < Width; ++Column)
				{
					if (Format == PF_B8G8R8A8)
					{
						const uint8* Pixel = Source + Column * 4;
						// Swaps blue and red: the bytes 10, 20, 30, 255 become 30, 20, 10, 255.
						const uint8 Rgba[4] = {Pixel[2], Pixel[1], Pixel[0], Pixel[3]};
						PutBytes(*Message, Rgba, 4);
					}
					else
					{
						// The single channel is spread over red, green and blue with full alpha:
						// 80 becomes 80, 80, 80, 255.
						const uint8 Rgba[4] = {Source[Column], Source[Column], Source[Column], 255};
						PutBytes(*Message, Rgba, 4);
					}
				}
			}
		});
		// The fresh number is what makes senders send this id again. Entries copied from the old
		// table keep theirs and are not resent.
		EditTable()[Id] = FTextureMessage{++TextureMessageNumber, std::move(Message)};
	}
	for (auto It = TextureStates.begin(); It != TextureStates.end();)
	{
		if (It->second.SeenInPublish == PublishNumber)
		{
			++It;
			continue;
		}
		// Leaving the table is the signal: SendSet tells each viewer that still has this id that
		// it is gone.
		EditTable().erase(It->first);
		It = TextureStates.erase(It);
	}
	if (NewTable)
	{
		std::lock_guard<std::mutex> Lock(SnapshotMutex);
		Textures = std::move(NewTable);
		++TexturesNumber;
	}
}

// Runs until Stop. Each round picks a free set, waits for a snapshot, encodes it without holding a
// lock and publishes the result as the latest set.
void FImGuiRemoteServer::RunEncoder()
{
	// Sets are recycled: one that only this pool holds (no sender has it, it is not the newest) is
	// refilled, its buffers keeping their capacity, so warm frames encode without allocating.
	std::vector<std::shared_ptr<FEncodedSet>> Pool;
	while (true)
	{
		// Declared inside the loop so that this reference ends with each round; otherwise the
		// count tested below would never fall to 1 for the set just made.
		std::shared_ptr<FEncodedSet> Set;
		for (const std::shared_ptr<FEncodedSet>& Each : Pool)
		{
			// Senders obtain sets from LatestSet only, so one held by the pool alone cannot be
			// picked up again while it is refilled.
			if (Each.use_count() == 1)
			{
				Set = Each;
				break;
			}
		}
		if (!Set)
		{
			Set = std::make_shared<FEncodedSet>();
			Pool.push_back(Set);
		}
		Set->ContextList.clear();
		Set->Bytes = 0;
		{
			std::unique_lock<std::mutex> Lock(SnapshotMutex);
			SnapshotReady.wait(Lock, [this] { return bSnapshotPending || bStopping; });
			if (bStopping)
			{
				return;
			}
			// The swap gives the encoder sole use of the snapshot, so everything after this block
			// reads it unlocked.
			std::swap(PendingSnapshot, EncoderSnapshot);
			bSnapshotPending = false;
			Set->Atlas = AtlasMessage;
			Set->AtlasNumber = AtlasNumber;
			Set->Textures = Textures;
			Set->TexturesNumber = TexturesNumber;
		}
		const FSnapshot& Snapshot = *EncoderSnapshot;

		PutU8(Set->ContextList, ContextList);
		PutU32(Set->ContextList, static_cast<uint32>(Snapshot.ContextCount));
		Set->Contexts.resize(Snapshot.ContextCount);
		for (int32 ContextIndex = 0; ContextIndex < Snapshot.ContextCount; ++ContextIndex)
		{
			const FSnapshot::FContext& Context = Snapshot.Contexts[ContextIndex];
			PutI32(Set->ContextList, Context.Index);
			// ASCII names ("Editor", "PIEContext0") as they are; others as UTF-8.
			const FString& Name = Context.Name;
			bool bAscii = true;
			for (const TCHAR Character : Name)
			{
				bAscii = bAscii && Character < 0x80;
			}
			// For ASCII the length in characters equals the length in UTF-8 bytes, so the
			// conversion and its temporary string can be left out.
			if (bAscii)
			{
				PutU16(Set->ContextList, static_cast<uint16>(Name.Len()));
				for (const TCHAR Character : Name)
				{
					PutU8(Set->ContextList, static_cast<uint8>(Character));
				}
			}
			else
			{
				const std::string Utf8(TCHAR_TO_UTF8(*Name));
				PutU16(Set->ContextList, static_cast<uint16>(Utf8.size()));
				PutBytes(Set->ContextList, Utf8.data(), Utf8.size());
			}

			FEncodedSet::FContext& Encoded = Set->Contexts[ContextIndex];
			Encoded.Index = Context.Index;
			Encoded.Width = Context.Size.X;
			Encoded.Height = Context.Size.Y;
			Encoded.Lists.resize(Context.ListCount);
			for (int32 ListIndex = 0; ListIndex < Context.ListCount; ++ListIndex)
			{
				const FSnapshot::FList& List = Context.Lists[ListIndex];
				FEncodedSet::FList& Out = Encoded.Lists[ListIndex];
				Out.Bytes.clear();
				EncodeDrawList(List.Commands, List.Indices, List.Vertices, Out.Bytes);
				Out.Hash = HashBytes(Out.Bytes.data(), Out.Bytes.size());
				Set->Bytes += static_cast<int64>(Out.Bytes.size());
			}
		}
		Set->ContextListHash = HashBytes(Set->ContextList.data(), Set->ContextList.size());
		Set->Bytes += static_cast<int64>(Set->ContextList.size());

		{
			// Set and number change together, so a sender never remembers a number for a set it
			// did not get.
			std::lock_guard<std::mutex> Lock(SetMutex);
			LatestSet = Set;
			++LatestSetNumber;
		}
		SetReady.notify_all();
	}
}

// One viewer's thread. It holds its own reference to the viewer, so the object outlives its
// removal from Viewers. A slow connection delays this thread alone: if sets 6 and 7 appear while 5
// is being sent, the next one sent is 7.
void FImGuiRemoteServer::RunSender(std::shared_ptr<FViewer> Viewer)
{
	// Stop waits for every sender, also for those whose connection closed and who run detached.
	struct FLiveGuard
	{
		std::atomic<int32>& Count;
		~FLiveGuard() { --Count; }
	} Guard{LiveSenders};
	while (true)
	{
		std::shared_ptr<const FEncodedSet> Set;
		{
			std::unique_lock<std::mutex> Lock(SetMutex);
			// The time limit matters when no frames are published: without it the thread would not
			// get to the check for a closed connection below.
			SetReady.wait_for(Lock, std::chrono::milliseconds(250), [&] {
				return bStopping || LatestSetNumber != Viewer->SetNumber;
			});
			if (bStopping)
			{
				return;
			}
			if (LatestSetNumber == Viewer->SetNumber || !LatestSet)
			{
				// Nothing new; a connection that went away meanwhile ends the sender.
				std::lock_guard<std::mutex> ViewersLock(ViewersMutex);
				if (!Viewers.count(Viewer->Connection))
				{
					return;
				}
				continue;
			}
			Set = LatestSet;
			Viewer->SetNumber = LatestSetNumber;
		}
		{
			std::lock_guard<std::mutex> ViewersLock(ViewersMutex);
			if (!Viewers.count(Viewer->Connection))
			{
				return;
			}
		}
		// Counted once per sender at work on the set, and taken off when SendSet returns, whether
		// or not the sending succeeded.
		HeldBytes += Set->Bytes;
		SendSet(*Viewer, *Set);
		HeldBytes -= Set->Bytes;
	}
}

// Textures go before frames, so that a frame's ids are known when it arrives. What the viewer has
// is recorded after each successful send; a failed send ends the whole set, and the unrecorded
// parts still count as missing when the next set comes.
void FImGuiRemoteServer::SendSet(FViewer& Viewer, const FEncodedSet& Set)
{
	if (Set.Atlas && Set.AtlasNumber != Viewer.AtlasNumber)
	{
		if (!SendCompressed(Viewer, *Set.Atlas))
		{
			return;
		}
		Viewer.AtlasNumber = Set.AtlasNumber;
	}
	if (Set.TexturesNumber != Viewer.TexturesNumber)
	{
		// Stands in while no table has been published, so that textures the viewer still has are
		// removed.
		static const FTextureTable NoTextures;
		const FTextureTable& Table = Set.Textures ? *Set.Textures : NoTextures;
		for (const auto& Entry : Table)
		{
			// A new id starts at number 0 here.
			uint64& Number = Viewer.TextureNumbers[Entry.first];
			if (Number != Entry.second.Number)
			{
				if (!SendCompressed(Viewer, *Entry.second.Message))
				{
					return;
				}
				Number = Entry.second.Number;
			}
		}
		for (auto It = Viewer.TextureNumbers.begin(); It != Viewer.TextureNumbers.end();)
		{
			if (Table.count(It->first))
			{
				++It;
				continue;
			}
			// Gone: a texture message without pixels.
			std::vector<uint8>& Raw = Viewer.Raw;
			Raw.clear();
			PutU8(Raw, Texture);
			PutU32(Raw, It->first);
			PutU32(Raw, 0);
			PutU32(Raw, 0);
			if (!SendCompressed(Viewer, Raw))
			{
				return;
			}
			It = Viewer.TextureNumbers.erase(It);
		}
		Viewer.TexturesNumber = Set.TexturesNumber;
	}
	if (Set.ContextListHash != Viewer.ContextListHash)
	{
		if (!SendCompressed(Viewer, Set.ContextList))
		{
			return;
		}
		Viewer.ContextListHash = Set.ContextListHash;
	}
	for (const FEncodedSet::FContext& Context : Set.Contexts)
	{
		std::vector<uint64>& Hashes = Viewer.ListHashes[Context.Index];
		// A different number of lists is a change by itself, and it also keeps the loop below from
		// indexing past the end of Hashes.
		bool bChanged = Hashes.size() != Context.Lists.size();
		for (size_t Index = 0; !bChanged && Index < Context.Lists.size(); ++Index)
		{
			bChanged = Hashes[Index] != Context.Lists[Index].Hash;
		}
		if (!bChanged)
		{
			continue;
		}
		std::vector<std::vector<uint8>>& Received = Viewer.ListBytes[Context.Index];
		std::vector<uint8>& Raw = Viewer.Raw;
		Raw.clear();
		PutU8(Raw, Frame);
		PutI32(Raw, Context.Index);
		PutF32(Raw, Context.Width);
		PutF32(Raw, Context.Height);
		PutU32(Raw, static_cast<uint32>(Context.Lists.size()));
		for (size_t Index = 0; Index < Context.Lists.size(); ++Index)
		{
			const FEncodedSet::FList& List = Context.Lists[Index];
			// Decided by hash alone; the bytes are not compared.
			const bool bSame = Index < Hashes.size() && Hashes[Index] == List.Hash;
			if (bSame)
			{
				PutU8(Raw, SameList);
			}
			else if (Index < Received.size() && Received[Index].size() == List.Bytes.size())
			{
				// The same sizes: most bytes are as before (a text whose digits change, a button
				// lit), and their XOR with the viewer's copy is mostly zeros, which deflate to
				// next to nothing.
				PutU8(Raw, ChangedBytes);
				PutU32(Raw, static_cast<uint32>(List.Bytes.size()));
				// Where this list's bytes start in the message. The XOR is written by index
				// because the resize may have moved the buffer. A byte that went from 0x31 to 0x32
				// is sent as 0x03, and 0x31 ^ 0x03 gives 0x32 again.
				const size_t At = Raw.size();
				Raw.resize(At + List.Bytes.size());
				const uint8* Before = Received[Index].data();
				const uint8* After = List.Bytes.data();
				for (size_t Byte = 0; Byte < List.Bytes.size(); ++Byte)
				{
					Raw[At + Byte] = Before[Byte] ^ After[Byte];
				}
			}
			else
			{
				PutU8(Raw, NewList);
				PutBytes(Raw, List.Bytes.data(), List.Bytes.size());
			}
		}
		if (!SendCompressed(Viewer, Raw))
		{
			// What the viewer holds is no longer known: it gets whole lists from now on.
			Viewer.ListHashes.erase(Context.Index);
			Viewer.ListBytes.erase(Context.Index);
			return;
		}
		// The page keeps as many lists as the frame had: a list beyond them that comes back later
		// comes whole.
		Hashes.resize(Context.Lists.size());
		Received.resize(Context.Lists.size());
		for (size_t Index = 0; Index < Context.Lists.size(); ++Index)
		{
			if (Hashes[Index] != Context.Lists[Index].Hash)
			{
				Hashes[Index] = Context.Lists[Index].Hash;
				// Assigned into the copy's own buffer, which keeps its capacity.
				Received[Index].assign(Context.Lists[Index].Bytes.begin(), Context.Lists[Index].Bytes.end());
			}
		}
	}
}

// Uses the viewer's own Compressed buffer, so only that viewer's sender may call it. The buffer
// counts as held just while Send runs, and as sent only if it succeeded.
bool FImGuiRemoteServer::SendCompressed(FViewer& Viewer, const std::vector<uint8>& Raw)
{
	Deflate(Raw, Viewer.Compressed);
	HeldBytes += static_cast<int64>(Viewer.Compressed.size());
	const bool bSent = Server.Send(Viewer.Connection, Viewer.Compressed.data(), static_cast<int64>(Viewer.Compressed.size()), true);
	HeldBytes -= static_cast<int64>(Viewer.Compressed.size());
	if (bSent)
	{
		SentBytes += static_cast<int64>(Viewer.Compressed.size());
	}
	return bSent;
}

// Hands over the oldest events first, at most the limit per call. With 300 waiting and a limit of
// 100, three calls empty the queue. OutInput is emptied even when nothing waits.
void FImGuiRemoteServer::TakeInput(TArray<FImGuiRemoteInput>& OutInput)
{
	OutInput.Reset();
	std::lock_guard<std::mutex> Lock(InputMutex);
	const int32 Count = std::min(static_cast<int32>(PendingInput.size()), Limits.MaxInputEventsPerFrame);
	if (Count == 0)
	{
		return;
	}
	if (Count < static_cast<int32>(PendingInput.size()))
	{
		UE_LOG(LogImGuiRemote, Log, TEXT("Remote input: %d events waiting, %d handed on this frame (the limit per frame); the rest follow in the next frames."),
			static_cast<int32>(PendingInput.size()), Count);
	}
	for (int32 Index = 0; Index < Count; ++Index)
	{
		OutInput.Add(std::move(PendingInput[Index]));
	}
	PendingInput.erase(PendingInput.begin(), PendingInput.begin() + Count);
}

int32 FImGuiRemoteServer::GetViewerCount() const
{
	std::lock_guard<std::mutex> Lock(ViewersMutex);
	return static_cast<int32>(Viewers.size());
}

// The latest set, plus what senders are working on at this moment: a set in use by two senders is
// counted for each of them.
int64 FImGuiRemoteServer::GetHeldBytes() const
{
	std::lock_guard<std::mutex> Lock(SetMutex);
	return HeldBytes.load() + (LatestSet ? LatestSet->Bytes : 0);
}

bool FImGuiRemoteServer::HandleAuthorize(const FWebSocketRequest& Request)
{
	if (FImGuiRemoteToken::QueryHasToken(Request.Query, Token))
	{
		return true;
	}
	UE_LOG(LogImGuiRemote, Warning, TEXT("Remote view: refused %hs from %hs: missing or wrong token (403)."),
		Request.bIsWebSocket ? "a WebSocket" : "a page request", Request.PeerAddress.c_str());
	return false;
}

void FImGuiRemoteServer::HandleOpen(FWebSocketConnectionId Connection, const FWebSocketRequest& Request)
{
	std::lock_guard<std::mutex> Lock(ViewersMutex);
	// With a limit of 4 the fifth is refused. It is never entered in Viewers, so HandleMessage and
	// HandleClose find nothing for it.
	if (static_cast<int32>(Viewers.size()) >= Limits.MaxViewers)
	{
		UE_LOG(LogImGuiRemote, Warning, TEXT("Remote view: viewer from %hs refused: %d viewers already (the limit)."),
			Request.PeerAddress.c_str(), Limits.MaxViewers);
		Server.Close(Connection);
		return;
	}
	auto Viewer = std::make_shared<FViewer>();
	Viewer->Connection = Connection;
	Viewer->PeerAddress = Request.PeerAddress;
	Viewer->WindowStart = std::chrono::steady_clock::now();
	Viewers[Connection] = Viewer;
	UE_LOG(LogImGuiRemote, Log, TEXT("Remote view: viewer %llu connected from %hs."), static_cast<unsigned long long>(Connection),
		Request.PeerAddress.c_str());
	// Raised before the thread exists. If the thread did it itself, Stop could read zero while a
	// sender was just starting.
	++LiveSenders;
	// Detached: the server waits for its senders by their count, as a viewer may go at any time.
	std::thread([this, Viewer] { RunSender(Viewer); }).detach();
}

// Returning false has the connection closed; true keeps it, also when the message was dropped. The
// order is rate limit, decoding, control requests, the controller check and then the queue.
bool FImGuiRemoteServer::HandleMessage(FWebSocketConnectionId Connection, const uint8* Data, int64 Bytes)
{
	std::shared_ptr<FViewer> Viewer;
	{
		std::lock_guard<std::mutex> Lock(ViewersMutex);
		const auto Found = Viewers.find(Connection);
		if (Found == Viewers.end())
		{
			return false;
		}
		// This reference keeps the viewer alive once the lock is released, even if the connection
		// closes meanwhile.
		Viewer = Found->second;
	}

	const auto Now = std::chrono::steady_clock::now();
	// A fixed window that starts anew with the first message after a full second, not a sliding
	// one.
	if (Now - Viewer->WindowStart >= std::chrono::seconds(1))
	{
		Viewer->WindowStart = Now;
		Viewer->MessagesInWindow = 0;
		Viewer->bRateLogged = false;
	}
	// Counted before decoding, so messages over the limit cost no parsing. With a limit of 200 the
	// 201st in a window is the first dropped.
	if (++Viewer->MessagesInWindow > Limits.MaxMessagesPerSecond)
	{
		if (!Viewer->bRateLogged)
		{
			Viewer->bRateLogged = true;
			UE_LOG(LogImGuiRemote, Warning, TEXT("Remote view: viewer from %hs sends more than %d messages a second; the rest of this second is dropped."),
				Viewer->PeerAddress.c_str(), Limits.MaxMessagesPerSecond);
		}
		return true;
	}

	FImGuiRemoteInput Input;
	std::string Error;
	if (!DecodeInput(Data, Bytes, Input, Error))
	{
		UE_LOG(LogImGuiRemote, Warning, TEXT("Remote view: malformed message from %hs (%hs); its connection is closed."),
			Viewer->PeerAddress.c_str(), Error.c_str());
		return false;
	}

	if (Input.Type == EImGuiRemoteInputType::Control)
	{
		int32 Controlled = -1;
		{
			std::lock_guard<std::mutex> Lock(ViewersMutex);
			const auto Found = Controllers.find(Input.ContextIndex);
			// The first to ask gets the context and keeps it until it lets go or disconnects;
			// asking again as its holder succeeds. Another viewer's request changes nothing and is
			// answered with -1, as is a release.
			if (Input.bOn && (Found == Controllers.end() || Found->second == Connection))
			{
				Controllers[Input.ContextIndex] = Connection;
				Controlled = Input.ContextIndex;
			}
			else if (!Input.bOn && Found != Controllers.end() && Found->second == Connection)
			{
				Controllers.erase(Found);
			}
		}
		// Sent after the lock is released, so a slow connection does not hold up code waiting for
		// ViewersMutex.
		SendControl(*Viewer, Controlled);
		return true;
	}

	{
		std::lock_guard<std::mutex> Lock(ViewersMutex);
		const auto Found = Controllers.find(Input.ContextIndex);
		if (Found == Controllers.end() || Found->second != Connection)
		{
			// Watchers' input goes nowhere.
			return true;
		}
	}
	std::lock_guard<std::mutex> Lock(InputMutex);
	if (static_cast<int32>(PendingInput.size()) >= Limits.MaxQueuedInputEvents)
	{
		if (!bInputOverflowLogged)
		{
			bInputOverflowLogged = true;
			UE_LOG(LogImGuiRemote, Warning, TEXT("Remote view: %d input events wait already; input from %hs is dropped."),
				Limits.MaxQueuedInputEvents, Viewer->PeerAddress.c_str());
		}
		return true;
	}
	// Room again, so the next overflow is logged once more.
	bInputOverflowLogged = false;
	PendingInput.push_back(std::move(Input));
	return true;
}

void FImGuiRemoteServer::SendControl(FViewer& Viewer, int32 ContextIndex)
{
	// Local buffers, because the viewer's Raw and Compressed may be in use by its sender thread at
	// this moment.
	std::vector<uint8> Raw;
	PutU8(Raw, Control);
	PutI32(Raw, ContextIndex);
	std::vector<uint8> Compressed;
	Deflate(Raw, Compressed);
	Server.Send(Viewer.Connection, Compressed.data(), static_cast<int64>(Compressed.size()), true);
}

void FImGuiRemoteServer::HandleClose(FWebSocketConnectionId Connection)
{
	std::shared_ptr<FViewer> Viewer;
	{
		std::lock_guard<std::mutex> Lock(ViewersMutex);
		const auto Found = Viewers.find(Connection);
		if (Found == Viewers.end())
		{
			return;
		}
		Viewer = Found->second;
		Viewers.erase(Found);
		// Frees every context this connection controlled, so that another viewer can take it.
		for (auto It = Controllers.begin(); It != Controllers.end();)
		{
			It = It->second == Connection ? Controllers.erase(It) : std::next(It);
		}
	}
	UE_LOG(LogImGuiRemote, Log, TEXT("Remote view: viewer %llu from %hs disconnected."), static_cast<unsigned long long>(Connection),
		Viewer->PeerAddress.c_str());
	SetReady.notify_all();
}
