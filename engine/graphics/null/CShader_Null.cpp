#include "graphics/null/CShader_Null.hpp"

namespace qrv
{
	CShader_Null::~CShader_Null()
	{
		m_nullPS.reset();
		m_nullVS.reset();
	}

	void CShader_Null::init()
	{
		m_nullVS.emplace();
		m_nullPS.emplace();
	}
}
