' Failures reach the caller with their descriptions. Arguments: port, PKCS#11 module, module with a PIN pad,
' then NAME=PORT of three peers whose certificates are to be refused.
Option Explicit
Dim client, port, ok, text, session, ports, peer

Sub Report(title)
    Dim description
    description = Err.Description & ":"
    WScript.Echo title & ": " & Hex(Err.Number) & " " & Left(description, InStr(description, ":") - 1)
    Err.Clear
End Sub

port = WScript.Arguments(0)
Set client = CreateObject("sorvin.Class1")
On Error Resume Next

client.doSetServiceData "https", "localhost", port, "/cut", "/nowhere/token.so"
client.doSetup ok
Report "quick set-up " & CInt(ok)
client.openPKCS11Storage
Report "missing module"

client.setPKCS11dll WScript.Arguments(1)
client.openPKCS11Storage
client.SetActiveSlot -32768
client.OpenSession
Report "lowest slot"
client.SetActiveSlot 1
client.OpenSession
client.SetPin "wrong"
client.Login
Report "wrong PIN"
client.doGetClientSession session

client.status = "kept"
client.doUnSetup
Report "closing"
client.doEcho "", text
Report "closed echo"
client.doUnSetup
Report "closed twice"
session.Logout
Report "closed session"
client.Class_Terminate
Report "terminating, status " & client.status

client.Class_Initialize
client.doSetServiceData "https", "localhost", port, "/cut", WScript.Arguments(2)
client.doSetup ok
Report "quick set-up " & CInt(ok)
text = 42
client.doEcho "", text
Report "cut, still " & TypeName(text) & " " & text
client.doSetServiceData "https", "localhost", port, "/fault", ""
client.doEcho "", text
Report text
client.doSetServiceData "https", "localhost", port, "/chunked", ""
client.doEcho "", text
Report "chunked " & Len(text) & " " & Left(text, 2) & " " & Right(text, 2) & " " & Len(Replace(text, "b", ""))
client.doSetServiceData "https", "localhost", port, "/empty", ""
client.doEcho "", text
Report "empty " & TypeName(text) & " " & Len(text)

For ports = 3 To 5
    peer = Split(WScript.Arguments(ports), "=")
    client.doSetServiceData "https", "localhost", peer(1), "/who", ""
    client.doEcho "", text
    ' The description ends with the address, whose port changes from run to run.
    WScript.Echo peer(0) & ": " & Hex(Err.Number) & " " & Left(Err.Description, InStr(Err.Description, " (https") - 1) & _
        ", still " & Len(text)
    Err.Clear
Next
