/*
 * Runs an HTTP and WebSocket server on civetweb and turns its C callbacks into calls on the
 * owner's handlers. Start hands the library `this` as user data, and each static callback casts it
 * back to reach the server. A WebSocket passes through authorisation, connect, ready, data and
 * close in that order, and its FConnection lives in the Connections map from connect to close.
 * Send and Close find it there by id from other threads. ConnectionsMutex guards the map and each
 * connection's own Mutex guards its state; the two are not held at the same time.
 */
#include "WebSocketServer.h"

#include "Logging/LogMacros.h"
#include "Modules/ModuleManager.h"

#include <civetweb.h>

#include <cstring>
#include <vector>

DEFINE_LOG_CATEGORY_STATIC(LogWebSocketServer, Log, All)

IMPLEMENT_MODULE(FDefaultModuleImpl, WebSocketServer)

// One open WebSocket. The library frees its connection right after the close callback, so Send
// and the close callback meet under Mutex: after bOpen is false, Native is never touched again.
struct FWebSocketServer::FConnection
{
	FWebSocketConnectionId Id = 0;
	mg_connection* Native = nullptr;
	// Guards Native and bOpen. Pending and bPendingBinary go without it, because only the data
	// callback uses them.
	std::mutex Mutex;
	bool bOpen = false;
	// A message that arrives in fragments is put together here.
	std::vector<uint8> Pending;
	// Taken from a message's first frame, since continuation frames do not say whether they carry
	// text or binary.
	bool bPendingBinary = false;
	FWebSocketRequest Request;
};

namespace
{
	// The library keeps global state (its socket layer, its thread keys) from the first server to
	// the end of the process.
	void InitializeLibraryOnce()
	{
		// A function-local static runs its initialiser once, even when two servers start on
		// different threads.
		static const unsigned Features = mg_init_library(0);
		static_cast<void>(Features);
	}
}

FWebSocketServer::FWebSocketServer() = default;

FWebSocketServer::~FWebSocketServer()
{
	// The worker threads hold a pointer to this object, so they must have ended before its members
	// are destroyed.
	Stop();
}

void FWebSocketServer::AddPage(const std::string& Path, const std::string& ContentType, std::string Body)
{
	// A second page for the same path replaces the first. Start registers one handler for each
	// path it finds here, and the workers read the map without a lock, so it must be complete by
	// then.
	Pages[Path] = FPage{ContentType, std::move(Body)};
}

void FWebSocketServer::SetAuthorize(TFunction<bool(const FWebSocketRequest&)> InAuthorize)
{
	Authorize = MoveTemp(InAuthorize);
}

void FWebSocketServer::SetWebSocketEndpoint(const std::string& Path, FWebSocketHandlers InHandlers)
{
	WebSocketPath = Path;
	Handlers = MoveTemp(InHandlers);
}

bool FWebSocketServer::Start(const FString& BindAddress, int32 Port, FString& OutError)
{
	if (Context)
	{
		OutError = TEXT("the server is already running");
		return false;
	}
	InitializeLibraryOnce();

	const std::string Ports = std::string(TCHAR_TO_UTF8(*BindAddress)) + ":" + std::to_string(Port);
	// One worker thread per open WebSocket plus some for page requests. The idle WebSocket is kept
	// alive with pings, so a viewer that only watches is not timed out.
	const char* Options[] = {
		"listening_ports", Ports.c_str(),
		"num_threads", "24",
		"enable_websocket_ping_pong", "yes",
		"websocket_timeout_ms", "1000",
		"request_timeout_ms", "5000",
		"enable_directory_listing", "no",
		nullptr,
	};

	mg_callbacks Callbacks;
	// Zeroed, so that each callback not set here is null and the library skips it.
	std::memset(&Callbacks, 0, sizeof(Callbacks));
	mg_init_data Init;
	std::memset(&Init, 0, sizeof(Init));
	Init.callbacks = &Callbacks;
	Init.user_data = this;
	Init.configuration_options = Options;
	char ErrorText[256] = {};
	mg_error_data ErrorData;
	std::memset(&ErrorData, 0, sizeof(ErrorData));
	ErrorData.text = ErrorText;
	ErrorData.text_buffer_size = sizeof(ErrorText);

	Context = mg_start2(&Init, &ErrorData);
	if (!Context)
	{
		OutError = FString::Printf(TEXT("cannot listen on %s:%d (%s)"), *BindAddress, Port, UTF8_TO_TCHAR(ErrorText));
		return false;
	}

	mg_server_port ServerPorts[4];
	std::memset(ServerPorts, 0, sizeof(ServerPorts));
	// With port 0 the system picks the port, so the real one is read back from the library. The
	// requested number stands in if the library reports none.
	BoundPort = mg_get_server_ports(Context, 4, ServerPorts) > 0 ? ServerPorts[0].port : Port;

	// The pattern has no "$", so it matches as a prefix and "/" covers every path, pages and
	// WebSocket alike.
	mg_set_auth_handler(Context, "/", &FWebSocketServer::HandleAuthorize, this);
	for (const auto& Page : Pages)
	{
		// "$" ends the pattern: the page answers its own path only.
		mg_set_request_handler(Context, (Page.first + "$").c_str(), &FWebSocketServer::HandlePage, this);
	}
	if (!WebSocketPath.empty())
	{
		mg_set_websocket_handler(Context, WebSocketPath.c_str(), &FWebSocketServer::HandleWebSocketConnect,
			&FWebSocketServer::HandleWebSocketReady, &FWebSocketServer::HandleWebSocketData,
			&FWebSocketServer::HandleWebSocketClose, this);
	}
	return true;
}

void FWebSocketServer::Stop()
{
	if (!Context)
	{
		return;
	}
	// Waits for every worker thread: each connection's close callback runs before it returns.
	mg_stop(Context);
	// A null Context makes a second Stop return at once and lets Start run again. NextConnectionId
	// is not reset, so ids stay unique across restarts.
	Context = nullptr;
	BoundPort = 0;
	std::lock_guard<std::mutex> Lock(ConnectionsMutex);
	Connections.clear();
}

bool FWebSocketServer::Send(FWebSocketConnectionId ConnectionId, const void* Data, int64 Bytes, bool bBinary)
{
	const std::shared_ptr<FConnection> Connection = FindConnection(ConnectionId);
	if (!Connection)
	{
		return false;
	}
	// Held during the write, so the close callback waits until the library is done with Native.
	// The map's lock is already released, so a slow peer holds up only its own connection.
	std::lock_guard<std::mutex> Lock(Connection->Mutex);
	if (!Connection->bOpen)
	{
		return false;
	}
	const int Opcode = bBinary ? MG_WEBSOCKET_OPCODE_BINARY : MG_WEBSOCKET_OPCODE_TEXT;
	return mg_websocket_write(Connection->Native, Opcode, static_cast<const char*>(Data), static_cast<size_t>(Bytes)) > 0;
}

void FWebSocketServer::Close(FWebSocketConnectionId ConnectionId)
{
	const std::shared_ptr<FConnection> Connection = FindConnection(ConnectionId);
	if (!Connection)
	{
		return;
	}
	std::lock_guard<std::mutex> Lock(Connection->Mutex);
	if (Connection->bOpen)
	{
		// The library answers the close frame and ends the connection's read loop, which brings
		// the close callback.
		mg_websocket_write(Connection->Native, MG_WEBSOCKET_OPCODE_CONNECTION_CLOSE, "", 0);
	}
}

// Returns a shared reference, so the FConnection and its Mutex outlive a close callback that
// erases the map entry meanwhile. An unknown or closed id gives null.
std::shared_ptr<FWebSocketServer::FConnection> FWebSocketServer::FindConnection(FWebSocketConnectionId Id)
{
	std::lock_guard<std::mutex> Lock(ConnectionsMutex);
	const auto Found = Connections.find(Id);
	return Found != Connections.end() ? Found->second : nullptr;
}

FWebSocketRequest FWebSocketServer::DescribeRequest(const mg_connection* Connection, bool bIsWebSocket)
{
	const mg_request_info* Info = mg_get_request_info(Connection);
	FWebSocketRequest Request;
	// The library leaves these pointers null when there is no value, and a std::string must not be
	// built from null.
	Request.Path = Info->local_uri ? Info->local_uri : "";
	Request.Query = Info->query_string ? Info->query_string : "";
	Request.PeerAddress = Info->remote_addr;
	Request.bIsWebSocket = bIsWebSocket;
	return Request;
}

int FWebSocketServer::HandleAuthorize(mg_connection* Connection, void* UserData)
{
	FWebSocketServer& Server = *static_cast<FWebSocketServer*>(UserData);
	const char* Upgrade = mg_get_header(Connection, "Upgrade");
	// A plain page request may have no Upgrade header, so null is tested before the comparison,
	// which ignores case.
	const FWebSocketRequest Request = DescribeRequest(Connection, Upgrade && strcasecmp(Upgrade, "websocket") == 0);
	if (!Server.Authorize || Server.Authorize(Request))
	{
		// 1 lets the request go on to its handler; 0 below ends it, with the 403 already sent.
		// Without a callback set, every request goes on.
		return 1;
	}
	mg_send_http_error(Connection, 403, "%s", "Forbidden");
	return 0;
}

int FWebSocketServer::HandlePage(mg_connection* Connection, void* UserData)
{
	FWebSocketServer& Server = *static_cast<FWebSocketServer*>(UserData);
	const mg_request_info* Info = mg_get_request_info(Connection);
	const auto Found = Server.Pages.find(Info->local_uri ? Info->local_uri : "");
	if (Found == Server.Pages.end())
	{
		// 0 tells the library that the request was not handled here; the 200 at the end reports it
		// as answered.
		return 0;
	}
	const FPage& Page = Found->second;
	mg_response_header_start(Connection, 200);
	mg_response_header_add(Connection, "Content-Type", Page.ContentType.c_str(), -1);
	mg_response_header_add(Connection, "Cache-Control", "no-store", -1);
	mg_response_header_add(Connection, "Content-Length", std::to_string(Page.Body.size()).c_str(), -1);
	mg_response_header_send(Connection);
	mg_write(Connection, Page.Body.data(), Page.Body.size());
	return 200;
}

int FWebSocketServer::HandleWebSocketConnect(const mg_connection* Connection, void* UserData)
{
	FWebSocketServer& Server = *static_cast<FWebSocketServer*>(UserData);
	auto New = std::make_shared<FConnection>();
	New->Id = Server.NextConnectionId++;
	New->Native = const_cast<mg_connection*>(Connection);
	New->Request = DescribeRequest(Connection, true);
	// The library holds a plain pointer; the map entry made below owns the object and must stay
	// until the close callback. bOpen is still false, so Send refuses this id until the handshake
	// is done.
	mg_set_user_connection_data(Connection, New.get());
	std::lock_guard<std::mutex> Lock(Server.ConnectionsMutex);
	Server.Connections[New->Id] = New;
	return 0;
}

void FWebSocketServer::HandleWebSocketReady(mg_connection* Connection, void* UserData)
{
	FWebSocketServer& Server = *static_cast<FWebSocketServer*>(UserData);
	FConnection& Open = *static_cast<FConnection*>(mg_get_user_connection_data(Connection));
	{
		// The lock ends before OnOpen is called: a handler that sends its greeting from there
		// takes the same Mutex, which is not recursive.
		std::lock_guard<std::mutex> Lock(Open.Mutex);
		Open.bOpen = true;
	}
	if (Server.Handlers.OnOpen)
	{
		Server.Handlers.OnOpen(Open.Id, Open.Request);
	}
}

int FWebSocketServer::HandleWebSocketData(mg_connection* Connection, int Bits, char* Data, size_t Bytes, void* UserData)
{
	FWebSocketServer& Server = *static_cast<FWebSocketServer*>(UserData);
	FConnection& Open = *static_cast<FConnection*>(mg_get_user_connection_data(Connection));
	// The low four bits are the opcode and the top bit marks the last fragment. 0x81 is a whole
	// text message; 0x01 followed by 0x80 is a text message in two fragments. Returning 1 keeps
	// the connection, 0 closes it.
	const int Opcode = Bits & 0x0f;
	const bool bFinal = (Bits & 0x80) != 0;
	if (Opcode == MG_WEBSOCKET_OPCODE_CONNECTION_CLOSE)
	{
		return 0;
	}
	if (Opcode == MG_WEBSOCKET_OPCODE_PING || Opcode == MG_WEBSOCKET_OPCODE_PONG)
	{
		// Control frames may arrive between the fragments of a message, so Pending is left as it
		// is.
		return 1;
	}
	if (Opcode == MG_WEBSOCKET_OPCODE_TEXT || Opcode == MG_WEBSOCKET_OPCODE_BINARY)
	{
		Open.Pending.clear();
		Open.bPendingBinary = Opcode == MG_WEBSOCKET_OPCODE_BINARY;
	}
	else if (Opcode != MG_WEBSOCKET_OPCODE_CONTINUATION)
	{
		UE_LOG(LogWebSocketServer, Warning, TEXT("Connection from %hs closed: unknown WebSocket opcode %d."),
			Open.Request.PeerAddress.c_str(), Opcode);
		return 0;
	}
	// Tested before the bytes are added, so Pending never grows past the limit. With the default
	// of 1048576, 1048000 bytes pending and 576 more still pass; 577 close the connection.
	if (static_cast<int64>(Open.Pending.size() + Bytes) > Server.MaxMessageBytes)
	{
		UE_LOG(LogWebSocketServer, Warning, TEXT("Connection from %hs closed: a message is larger than the limit of %lld bytes."),
			Open.Request.PeerAddress.c_str(), static_cast<long long>(Server.MaxMessageBytes));
		return 0;
	}
	Open.Pending.insert(Open.Pending.end(), Data, Data + Bytes);
	if (!bFinal)
	{
		return 1;
	}
	// The handler gets a pointer into Pending, which is cleared right after, so it must copy what
	// it wants to keep. Without a handler the message is dropped and the connection stays.
	const bool bKeep = !Server.Handlers.OnMessage
		|| Server.Handlers.OnMessage(Open.Id, Open.Pending.data(), static_cast<int64>(Open.Pending.size()), Open.bPendingBinary);
	Open.Pending.clear();
	return bKeep ? 1 : 0;
}

void FWebSocketServer::HandleWebSocketClose(const mg_connection* Connection, void* UserData)
{
	FWebSocketServer& Server = *static_cast<FWebSocketServer*>(UserData);
	FConnection* Closing = static_cast<FConnection*>(mg_get_user_connection_data(Connection));
	if (!Closing)
	{
		return;
	}
	// Copied first, because erasing the map entry may destroy the object that Closing points to.
	const FWebSocketConnectionId Id = Closing->Id;
	// Waits for a Send in progress, then bars later ones. The lock is released when the lambda
	// returns, before the erase that may destroy this Mutex.
	const bool bWasOpen = [&] {
		std::lock_guard<std::mutex> Lock(Closing->Mutex);
		const bool bOpen = Closing->bOpen;
		Closing->bOpen = false;
		Closing->Native = nullptr;
		return bOpen;
	}();
	{
		std::lock_guard<std::mutex> Lock(Server.ConnectionsMutex);
		Server.Connections.erase(Id);
	}
	// A connection that never became ready had no OnOpen, so it gets no OnClose either. No lock is
	// held here, so the handler may call back into the server's Send or Close.
	if (bWasOpen && Server.Handlers.OnClose)
	{
		Server.Handlers.OnClose(Id);
	}
}
