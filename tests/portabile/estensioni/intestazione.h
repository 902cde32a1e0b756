// A header is read as well.
#pragma pack(1)
