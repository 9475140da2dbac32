// Result codes, enumerations and description records of the Direct3D 11 layer: the values the
// engine's Direct3D 11 back end passes and branches on, with the numbers Direct3D gives them.
#pragma once
#include <atomic>
#include <cstring>
#include "base/Common.hpp"

namespace qrv::d3d11
{
	using HRESULT = int32;
	using UINT = uint32;
	using BOOL = int32;
	using FLOAT = float;

	// ---- Results ---------------------------------------------------------------------------------
	inline constexpr HRESULT S_OK = 0;
	// A success code other than S_OK: SUCCEEDED holds for it, so a test against S_OK alone would
	// take it for a failure.
	inline constexpr HRESULT S_FALSE = 1;
	// The literal does not fit a signed 32-bit integer, so it is written unsigned and cast:
	// 0x80004005 becomes -2147467259. The set top bit is what makes a failure negative.
	inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
	inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
	inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
	inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
	inline constexpr HRESULT DXGI_ERROR_NOT_FOUND = static_cast<HRESULT>(0x887A0002u);
	inline constexpr HRESULT DXGI_ERROR_UNSUPPORTED = static_cast<HRESULT>(0x887A0004u);
	inline constexpr HRESULT DXGI_ERROR_DEVICE_REMOVED = static_cast<HRESULT>(0x887A0005u);
	inline constexpr HRESULT DXGI_ERROR_DEVICE_RESET = static_cast<HRESULT>(0x887A0007u);
	// Negative, so FAILED holds, though it only says that the GPU is not done yet: compare for it
	// before treating a failed map as an error.
	inline constexpr HRESULT DXGI_ERROR_WAS_STILL_DRAWING = static_cast<HRESULT>(0x887A000Au);
	// The top bit is clear (0x08..., not 0x88...), so SUCCEEDED holds: code that must notice a
	// hidden window has to compare for this value.
	inline constexpr HRESULT DXGI_STATUS_OCCLUDED = static_cast<HRESULT>(0x087A0001u);

	// Only the sign decides, so S_FALSE and DXGI_STATUS_OCCLUDED count as successes along with
	// S_OK.
	[[nodiscard]] constexpr bool SUCCEEDED(HRESULT hr) noexcept { return (hr >= 0); }
	[[nodiscard]] constexpr bool FAILED(HRESULT hr) noexcept { return (hr < 0); }

	// ---- Formats ---------------------------------------------------------------------------------
	enum DXGI_FORMAT : uint32
	{
		// The numbers are DXGI's own and have gaps, so a format is no index into a dense table.
		// One added here also needs its case in FormatPixelSize, which otherwise answers 0.
		DXGI_FORMAT_UNKNOWN = 0,
		DXGI_FORMAT_R32G32B32A32_FLOAT = 2,
		DXGI_FORMAT_R32G32B32_FLOAT = 6,
		DXGI_FORMAT_R16G16B16A16_FLOAT = 10,
		DXGI_FORMAT_R32G32_FLOAT = 16,
		DXGI_FORMAT_R10G10B10A2_UNORM = 24,
		DXGI_FORMAT_R11G11B10_FLOAT = 26,
		DXGI_FORMAT_R8G8B8A8_UNORM = 28,
		DXGI_FORMAT_R8G8B8A8_UNORM_SRGB = 29,
		DXGI_FORMAT_R16G16_FLOAT = 34,
		DXGI_FORMAT_R16G16_UNORM = 35,
		DXGI_FORMAT_D32_FLOAT = 40,
		DXGI_FORMAT_R32_FLOAT = 41,
		DXGI_FORMAT_R32_UINT = 42,
		DXGI_FORMAT_R16_UINT = 57,
	};

	/// Bytes per pixel of a colour or depth format (0 for formats the layer does not know).
	[[nodiscard]] UINT FormatPixelSize(DXGI_FORMAT format) noexcept;

	// ---- Feature levels and drivers ----------------------------------------------------------------
	enum D3D_FEATURE_LEVEL : uint32
	{
		// The top hex digit is the major version and the next one the minor: 0xB100 is 11.1. Later
		// levels are therefore larger numbers, and levels can be compared with < and >=.
		D3D_FEATURE_LEVEL_9_1 = 0x9100,
		D3D_FEATURE_LEVEL_9_2 = 0x9200,
		D3D_FEATURE_LEVEL_9_3 = 0x9300,
		D3D_FEATURE_LEVEL_10_0 = 0xA000,
		D3D_FEATURE_LEVEL_10_1 = 0xA100,
		D3D_FEATURE_LEVEL_11_0 = 0xB000,
		D3D_FEATURE_LEVEL_11_1 = 0xB100,
		D3D_FEATURE_LEVEL_12_0 = 0xC000,
		D3D_FEATURE_LEVEL_12_1 = 0xC100,
	};

	enum D3D_DRIVER_TYPE : uint32
	{
		// Direct3D wants this type when D3D11CreateDevice is given an adapter; the other types go
		// with a null adapter.
		D3D_DRIVER_TYPE_UNKNOWN = 0,
		D3D_DRIVER_TYPE_HARDWARE = 1,
		D3D_DRIVER_TYPE_REFERENCE = 2,
		D3D_DRIVER_TYPE_NULL = 3,
		D3D_DRIVER_TYPE_SOFTWARE = 4,
		D3D_DRIVER_TYPE_WARP = 5,
	};

	inline constexpr UINT D3D11_SDK_VERSION = 7;

	enum D3D11_FEATURE : uint32
	{
		D3D11_FEATURE_D3D10_X_HARDWARE_OPTIONS = 4,
	};

	struct D3D11_FEATURE_DATA_D3D10_X_HARDWARE_OPTIONS
	{
		// Has no initializer, unlike most fields here: a plain local of this type holds an
		// indeterminate value until something writes it.
		BOOL ComputeShaders_Plus_RawAndStructuredBuffers_Via_Shader_4_x;
	};

	// ---- Resources -------------------------------------------------------------------------------
	enum D3D11_USAGE : uint32
	{
		// In Direct3D the usage limits the rest of the description: IMMUTABLE needs its data at
		// creation, DYNAMIC is written by the CPU through Map, and STAGING takes no bind flags and
		// serves copies and maps.
		D3D11_USAGE_DEFAULT = 0,
		D3D11_USAGE_IMMUTABLE = 1,
		D3D11_USAGE_DYNAMIC = 2,
		D3D11_USAGE_STAGING = 3,
	};

	// Bits for BindFlags, joined with |: a texture that is drawn into and later sampled has 0x20 |
	// 0x8 = 0x28.
	inline constexpr UINT D3D11_BIND_VERTEX_BUFFER = 0x1;
	inline constexpr UINT D3D11_BIND_INDEX_BUFFER = 0x2;
	inline constexpr UINT D3D11_BIND_CONSTANT_BUFFER = 0x4;
	inline constexpr UINT D3D11_BIND_SHADER_RESOURCE = 0x8;
	inline constexpr UINT D3D11_BIND_RENDER_TARGET = 0x20;
	inline constexpr UINT D3D11_BIND_DEPTH_STENCIL = 0x40;

	inline constexpr UINT D3D11_CPU_ACCESS_WRITE = 0x10000;
	inline constexpr UINT D3D11_CPU_ACCESS_READ = 0x20000;

	// Direct3D accepts this only on a texture bound both as render target and as shader resource,
	// since the mips are made by drawing.
	inline constexpr UINT D3D11_RESOURCE_MISC_GENERATE_MIPS = 0x1;

	struct DXGI_SAMPLE_DESC
	{
		// One sample is a texture without multisampling; 0 is not a valid count in Direct3D, so
		// the default must not be zeroed.
		UINT Count = 1;
		UINT Quality = 0;
	};

	struct D3D11_TEXTURE2D_DESC
	{
		UINT Width = 0;
		UINT Height = 0;
		// One level, the full-size image. In Direct3D 0 means the whole chain down to 1x1, so
		// zeroing the record changes its meaning.
		UINT MipLevels = 1;
		UINT ArraySize = 1;
		DXGI_FORMAT Format = DXGI_FORMAT_UNKNOWN;
		DXGI_SAMPLE_DESC SampleDesc;
		D3D11_USAGE Usage = D3D11_USAGE_DEFAULT;
		UINT BindFlags = 0;
		UINT CPUAccessFlags = 0;
		UINT MiscFlags = 0;
	};

	struct D3D11_BUFFER_DESC
	{
		// In bytes, not elements. Direct3D wants a multiple of 16 for a constant buffer: 20 bytes
		// of constants need 32.
		UINT ByteWidth = 0;
		D3D11_USAGE Usage = D3D11_USAGE_DEFAULT;
		UINT BindFlags = 0;
		UINT CPUAccessFlags = 0;
		UINT MiscFlags = 0;
		UINT StructureByteStride = 0;
	};

	struct D3D11_SUBRESOURCE_DATA
	{
		// Borrowed, not owned: the record neither copies nor frees the memory, which must stay
		// valid during the call that reads it.
		const void* pSysMem = nullptr;
		// Bytes from the start of one row to the next: 400 for tightly packed rows of 100 pixels
		// at 4 bytes each.
		UINT SysMemPitch = 0;
		UINT SysMemSlicePitch = 0;
	};

	enum D3D11_MAP : uint32
	{
		D3D11_MAP_READ = 1,
		D3D11_MAP_WRITE = 2,
		D3D11_MAP_READ_WRITE = 3,
		// After DISCARD the old contents are undefined, so everything needed must be written
		// again. NO_OVERWRITE keeps them, and the caller promises not to touch ranges the GPU may
		// still be using.
		D3D11_MAP_WRITE_DISCARD = 4,
		D3D11_MAP_WRITE_NO_OVERWRITE = 5,
	};

	// Makes Map answer at once instead of blocking. Direct3D does not allow it together with
	// WRITE_DISCARD or WRITE_NO_OVERWRITE.
	inline constexpr UINT D3D11_MAP_FLAG_DO_NOT_WAIT = 0x100000;

	struct D3D11_MAPPED_SUBRESOURCE
	{
		// Valid only until the matching Unmap.
		void* pData = nullptr;
		// Can be larger than width times pixel size, so copy row by row: row y starts at pData + y
		// * RowPitch. With a pitch of 512, row 3 starts at byte 1536 even if a row holds only 400
		// bytes.
		UINT RowPitch = 0;
		UINT DepthPitch = 0;
	};

	// The right, bottom and back edges are exclusive: left 16 and right 48 cover 32 columns. The
	// default back of 1 gives the one slice a 2D texture has, but right and bottom must be set, or
	// the box is empty.
	struct D3D11_BOX
	{
		UINT left = 0;
		UINT top = 0;
		UINT front = 0;
		UINT right = 0;
		UINT bottom = 0;
		UINT back = 1;
	};

	// ---- Views -----------------------------------------------------------------------------------
	enum D3D11_SRV_DIMENSION : uint32
	{
		D3D11_SRV_DIMENSION_TEXTURE2D = 4,
		D3D11_SRV_DIMENSION_TEXTURE2DMS = 6,
	};

	enum D3D11_RTV_DIMENSION : uint32
	{
		D3D11_RTV_DIMENSION_TEXTURE2D = 4,
		D3D11_RTV_DIMENSION_TEXTURE2DMS = 6,
	};

	// Numbered one lower than the SRV and RTV dimensions (3 and 5 against 4 and 6), because
	// Direct3D has no buffer entry for depth views. A value must not be cast from one enumeration
	// to another.
	enum D3D11_DSV_DIMENSION : uint32
	{
		D3D11_DSV_DIMENSION_TEXTURE2D = 3,
		D3D11_DSV_DIMENSION_TEXTURE2DMS = 5,
	};

	struct D3D11_SHADER_RESOURCE_VIEW_DESC
	{
		DXGI_FORMAT Format = DXGI_FORMAT_UNKNOWN;
		D3D11_SRV_DIMENSION ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
		// The view's first level, which the shader sees as level 0: with MostDetailedMip 2 and
		// MipLevels 1 it reads only the texture's level 2.
		UINT MostDetailedMip = 0;
		UINT MipLevels = 1;
	};

	struct D3D11_RENDER_TARGET_VIEW_DESC
	{
		DXGI_FORMAT Format = DXGI_FORMAT_UNKNOWN;
		D3D11_RTV_DIMENSION ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;
		UINT MipSlice = 0;
	};

	struct D3D11_DEPTH_STENCIL_VIEW_DESC
	{
		DXGI_FORMAT Format = DXGI_FORMAT_UNKNOWN;
		D3D11_DSV_DIMENSION ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;
		UINT Flags = 0;
		UINT MipSlice = 0;
	};

	inline constexpr UINT D3D11_CLEAR_DEPTH = 0x1;
	inline constexpr UINT D3D11_CLEAR_STENCIL = 0x2;

	// ---- States ----------------------------------------------------------------------------------
	enum D3D11_BLEND : uint32
	{
		D3D11_BLEND_ZERO = 1,
		D3D11_BLEND_ONE = 2,
		D3D11_BLEND_SRC_COLOR = 3,
		D3D11_BLEND_INV_SRC_COLOR = 4,
		D3D11_BLEND_SRC_ALPHA = 5,
		D3D11_BLEND_INV_SRC_ALPHA = 6,
		D3D11_BLEND_DEST_ALPHA = 7,
		D3D11_BLEND_INV_DEST_ALPHA = 8,
		D3D11_BLEND_DEST_COLOR = 9,
		D3D11_BLEND_INV_DEST_COLOR = 10,
		// The colour factor is min(source alpha, 1 - destination alpha); for alpha the factor is
		// 1.
		D3D11_BLEND_SRC_ALPHA_SAT = 11,
		// The numbers jump from 11 to 14 as in Direct3D, so a table indexed by blend value needs
		// room for the gap.
		D3D11_BLEND_BLEND_FACTOR = 14,
		D3D11_BLEND_INV_BLEND_FACTOR = 15,
		// The SRC1 factors read the pixel shader's second output (dual-source blending), which
		// Direct3D allows with render target 0 only.
		D3D11_BLEND_SRC1_COLOR = 16,
		D3D11_BLEND_INV_SRC1_COLOR = 17,
		D3D11_BLEND_SRC1_ALPHA = 18,
		D3D11_BLEND_INV_SRC1_ALPHA = 19,
	};

	enum D3D11_BLEND_OP : uint32
	{
		// ADD is source + destination, SUBTRACT source - destination and REV_SUBTRACT destination
		// - source, each side times its factor first. MIN and MAX ignore the factors.
		D3D11_BLEND_OP_ADD = 1,
		D3D11_BLEND_OP_SUBTRACT = 2,
		D3D11_BLEND_OP_REV_SUBTRACT = 3,
		D3D11_BLEND_OP_MIN = 4,
		D3D11_BLEND_OP_MAX = 5,
	};

	struct D3D11_RENDER_TARGET_BLEND_DESC
	{
		BOOL BlendEnable = 0;
		// The defaults amount to source * 1 + destination * 0: the target is simply overwritten.
		D3D11_BLEND SrcBlend = D3D11_BLEND_ONE;
		D3D11_BLEND DestBlend = D3D11_BLEND_ZERO;
		D3D11_BLEND_OP BlendOp = D3D11_BLEND_OP_ADD;
		D3D11_BLEND SrcBlendAlpha = D3D11_BLEND_ONE;
		D3D11_BLEND DestBlendAlpha = D3D11_BLEND_ZERO;
		D3D11_BLEND_OP BlendOpAlpha = D3D11_BLEND_OP_ADD;
		// One bit per channel: red 1, green 2, blue 4, alpha 8. 0x7 would leave the target's alpha
		// as it was.
		uint8 RenderTargetWriteMask = 0xF;
	};

	struct D3D11_BLEND_DESC
	{
		BOOL AlphaToCoverageEnable = 0;
		// While this is 0, RenderTarget[0] applies to all eight targets and the other entries are
		// ignored.
		BOOL IndependentBlendEnable = 0;
		D3D11_RENDER_TARGET_BLEND_DESC RenderTarget[8];
	};

	enum D3D11_FILL_MODE : uint32
	{
		D3D11_FILL_WIREFRAME = 2,
		D3D11_FILL_SOLID = 3,
	};

	enum D3D11_CULL_MODE : uint32
	{
		D3D11_CULL_NONE = 1,
		D3D11_CULL_FRONT = 2,
		D3D11_CULL_BACK = 3,
	};

	struct D3D11_RASTERIZER_DESC
	{
		D3D11_FILL_MODE FillMode = D3D11_FILL_SOLID;
		D3D11_CULL_MODE CullMode = D3D11_CULL_BACK;
		// With 0, triangles that appear clockwise on the target are front faces, so the default
		// CULL_BACK drops the counter-clockwise ones.
		BOOL FrontCounterClockwise = 0;
		int32 DepthBias = 0;
		FLOAT DepthBiasClamp = 0.0f;
		FLOAT SlopeScaledDepthBias = 0.0f;
		// On by default, so a zeroed record is not the default one: it would switch depth clipping
		// off, besides holding no valid fill or cull mode.
		BOOL DepthClipEnable = 1;
		BOOL ScissorEnable = 0;
		BOOL MultisampleEnable = 0;
		BOOL AntialiasedLineEnable = 0;
	};

	enum D3D11_COMPARISON_FUNC : uint32
	{
		// Each value less 1 is a set of bits, less 1, equal 2, greater 4: LESS_EQUAL is 4 - 1 = 3
		// = 1 | 2. The new value stands on the left of the comparison, the stored one on the
		// right.
		D3D11_COMPARISON_NEVER = 1,
		D3D11_COMPARISON_LESS = 2,
		D3D11_COMPARISON_EQUAL = 3,
		D3D11_COMPARISON_LESS_EQUAL = 4,
		D3D11_COMPARISON_GREATER = 5,
		D3D11_COMPARISON_NOT_EQUAL = 6,
		D3D11_COMPARISON_GREATER_EQUAL = 7,
		D3D11_COMPARISON_ALWAYS = 8,
	};

	enum D3D11_DEPTH_WRITE_MASK : uint32
	{
		D3D11_DEPTH_WRITE_MASK_ZERO = 0,
		D3D11_DEPTH_WRITE_MASK_ALL = 1,
	};

	enum D3D11_STENCIL_OP : uint32
	{
		// The only operation defined, so a state built from these names can test the stencil but
		// not change it.
		D3D11_STENCIL_OP_KEEP = 1,
	};

	struct D3D11_DEPTH_STENCILOP_DESC
	{
		D3D11_STENCIL_OP StencilFailOp = D3D11_STENCIL_OP_KEEP;
		D3D11_STENCIL_OP StencilDepthFailOp = D3D11_STENCIL_OP_KEEP;
		D3D11_STENCIL_OP StencilPassOp = D3D11_STENCIL_OP_KEEP;
		D3D11_COMPARISON_FUNC StencilFunc = D3D11_COMPARISON_ALWAYS;
	};

	struct D3D11_DEPTH_STENCIL_DESC
	{
		BOOL DepthEnable = 1;
		D3D11_DEPTH_WRITE_MASK DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ALL;
		D3D11_COMPARISON_FUNC DepthFunc = D3D11_COMPARISON_LESS;
		BOOL StencilEnable = 0;
		uint8 StencilReadMask = 0xFF;
		uint8 StencilWriteMask = 0xFF;
		D3D11_DEPTH_STENCILOP_DESC FrontFace;
		D3D11_DEPTH_STENCILOP_DESC BackFace;
	};

	enum D3D11_FILTER : uint32
	{
		// The values are built from bits: 0x01 for linear between mips, 0x04 for linear
		// magnification, 0x10 for linear minification, 0x40 for anisotropic. So
		// MIN_MAG_LINEAR_MIP_POINT is 0x10 | 0x04 = 0x14, and ANISOTROPIC is 0x40 | 0x15 = 0x55.
		D3D11_FILTER_MIN_MAG_MIP_POINT = 0x00,
		D3D11_FILTER_MIN_MAG_POINT_MIP_LINEAR = 0x01,
		D3D11_FILTER_MIN_POINT_MAG_LINEAR_MIP_POINT = 0x04,
		D3D11_FILTER_MIN_POINT_MAG_MIP_LINEAR = 0x05,
		D3D11_FILTER_MIN_LINEAR_MAG_MIP_POINT = 0x10,
		D3D11_FILTER_MIN_LINEAR_MAG_POINT_MIP_LINEAR = 0x11,
		D3D11_FILTER_MIN_MAG_LINEAR_MIP_POINT = 0x14,
		D3D11_FILTER_MIN_MAG_MIP_LINEAR = 0x15,
		D3D11_FILTER_ANISOTROPIC = 0x55,
	};

	enum D3D11_TEXTURE_ADDRESS_MODE : uint32
	{
		D3D11_TEXTURE_ADDRESS_WRAP = 1,
		D3D11_TEXTURE_ADDRESS_MIRROR = 2,
		D3D11_TEXTURE_ADDRESS_CLAMP = 3,
		D3D11_TEXTURE_ADDRESS_BORDER = 4,
	};

	struct D3D11_SAMPLER_DESC
	{
		D3D11_FILTER Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR;
		D3D11_TEXTURE_ADDRESS_MODE AddressU = D3D11_TEXTURE_ADDRESS_CLAMP;
		D3D11_TEXTURE_ADDRESS_MODE AddressV = D3D11_TEXTURE_ADDRESS_CLAMP;
		D3D11_TEXTURE_ADDRESS_MODE AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
		FLOAT MipLODBias = 0.0f;
		// Matters only with the anisotropic filter.
		UINT MaxAnisotropy = 1;
		D3D11_COMPARISON_FUNC ComparisonFunc = D3D11_COMPARISON_NEVER;
		// Read only where an address mode is BORDER.
		FLOAT BorderColor[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
		// The lowest and highest finite floats: by default the level of detail is not clamped.
		FLOAT MinLOD = -3.402823466e+38f;
		FLOAT MaxLOD = 3.402823466e+38f;
	};

	// ---- Input assembler and rasteriser ----------------------------------------------------------
	enum D3D11_PRIMITIVE_TOPOLOGY : uint32
	{
		D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED = 0,
		D3D11_PRIMITIVE_TOPOLOGY_POINTLIST = 1,
		D3D11_PRIMITIVE_TOPOLOGY_LINELIST = 2,
		D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP = 3,
		D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST = 4,
		D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP = 5,
	};

	enum D3D11_INPUT_CLASSIFICATION : uint32
	{
		D3D11_INPUT_PER_VERTEX_DATA = 0,
		D3D11_INPUT_PER_INSTANCE_DATA = 1,
	};

	struct D3D11_INPUT_ELEMENT_DESC
	{
		// The semantic without its number: TEXCOORD3 is the name "TEXCOORD" with SemanticIndex 3.
		// The pointer is borrowed, so the string must outlive the record's use.
		const char* SemanticName = nullptr;
		UINT SemanticIndex = 0;
		DXGI_FORMAT Format = DXGI_FORMAT_UNKNOWN;
		UINT InputSlot = 0;
		// Bytes from the start of the vertex: after an R32G32B32_FLOAT at offset 0 the next packed
		// element is at 12.
		UINT AlignedByteOffset = 0;
		D3D11_INPUT_CLASSIFICATION InputSlotClass = D3D11_INPUT_PER_VERTEX_DATA;
		// Instances drawn before the element advances; Direct3D wants 0 for per-vertex data.
		UINT InstanceDataStepRate = 0;
	};

	struct D3D11_VIEWPORT
	{
		FLOAT TopLeftX = 0.0f;
		// Measured down from the top edge in Direct3D, whereas OpenGL measures a viewport's origin
		// up from the bottom.
		FLOAT TopLeftY = 0.0f;
		FLOAT Width = 0.0f;
		FLOAT Height = 0.0f;
		FLOAT MinDepth = 0.0f;
		FLOAT MaxDepth = 1.0f;
	};

	// Right and bottom are exclusive, as in D3D11_BOX. The edges are signed, since desktop
	// coordinates can be negative for a display left of or above the primary one.
	struct D3D11_RECT
	{
		int32 left = 0;
		int32 top = 0;
		int32 right = 0;
		int32 bottom = 0;
	};

	// ---- DXGI ------------------------------------------------------------------------------------
	struct LUID
	{
		uint32 LowPart = 0;
		int32 HighPart = 0;
	};

	struct DXGI_ADAPTER_DESC
	{
		// In UTF-16 units, so a terminated text has at most 127. char16_t keeps 16 bits where
		// wchar_t has 32.
		char16_t Description[128] = {};
		UINT VendorId = 0;
		UINT DeviceId = 0;
		UINT SubSysId = 0;
		UINT Revision = 0;
		size_t DedicatedVideoMemory = 0;
		size_t DedicatedSystemMemory = 0;
		size_t SharedSystemMemory = 0;
		LUID AdapterLuid;
	};

	inline constexpr UINT DXGI_ADAPTER_FLAG_SOFTWARE = 2;

	struct DXGI_ADAPTER_DESC2
	{
		DXGI_ADAPTER_DESC Desc;
		UINT Flags = 0;
	};

	enum DXGI_SCALING : uint32
	{
		DXGI_SCALING_STRETCH = 0,
		DXGI_SCALING_NONE = 1,
	};

	enum DXGI_SWAP_EFFECT : uint32
	{
		// The two FLIP effects need at least two buffers and do not take a multisampled back
		// buffer.
		DXGI_SWAP_EFFECT_DISCARD = 0,
		DXGI_SWAP_EFFECT_SEQUENTIAL = 1,
		DXGI_SWAP_EFFECT_FLIP_SEQUENTIAL = 3,
		DXGI_SWAP_EFFECT_FLIP_DISCARD = 4,
	};

	enum DXGI_ALPHA_MODE : uint32
	{
		DXGI_ALPHA_MODE_UNSPECIFIED = 0,
		DXGI_ALPHA_MODE_IGNORE = 3,
	};

	inline constexpr UINT DXGI_USAGE_RENDER_TARGET_OUTPUT = 0x20;
	// Tearing takes two flags: this one when the swap chain is made, and
	// DXGI_PRESENT_ALLOW_TEARING at each Present, which must then use sync interval 0.
	inline constexpr UINT DXGI_SWAP_CHAIN_FLAG_ALLOW_TEARING = 0x800;
	inline constexpr UINT DXGI_PRESENT_ALLOW_TEARING = 0x200;
	inline constexpr UINT DXGI_MWA_NO_WINDOW_CHANGES = 0x1;
	inline constexpr UINT DXGI_MWA_NO_ALT_ENTER = 0x2;

	struct DXGI_SWAP_CHAIN_DESC1
	{
		UINT Width = 0;
		UINT Height = 0;
		DXGI_FORMAT Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		BOOL Stereo = 0;
		DXGI_SAMPLE_DESC SampleDesc;
		UINT BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
		UINT BufferCount = 2;
		DXGI_SCALING Scaling = DXGI_SCALING_STRETCH;
		DXGI_SWAP_EFFECT SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
		DXGI_ALPHA_MODE AlphaMode = DXGI_ALPHA_MODE_UNSPECIFIED;
		UINT Flags = 0;
	};

	struct DXGI_OUTPUT_DESC
	{
		char16_t DeviceName[32] = {};
		D3D11_RECT DesktopCoordinates;
		/// The display's refresh rate in hertz (what EnumDisplaySettingsW would report for the
		/// output); 0 when the display does not say.
		UINT RefreshRate = 0;
	};

	enum DXGI_FEATURE : uint32
	{
		DXGI_FEATURE_PRESENT_ALLOW_TEARING = 0,
	};

	/// The window a swap chain presents into: an SDL_Window* of the window component.
	using HWND = void*;
}
