#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
uniform float _Threshold;
void main() {
  vec4 c = texture(_MainTex, vUV);
  fragColor = vec4(max(c.rgb - vec3(_Threshold), 0.0), 1.0);
}
