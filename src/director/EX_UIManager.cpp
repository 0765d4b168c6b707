/*
 * Instantiates UIManager for EX_UIManager here, from the bodies in UIManagerImpl.h.
 */
#include "director/EX_UIManager.h"

#include "director/UIManagerImpl.h"

template class UIManager<EX_UIManager>;
